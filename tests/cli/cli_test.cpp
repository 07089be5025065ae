// The real program, run as a user runs it: arguments, standard input,
// standard output and error, exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string temporaryFile(std::string_view contents)
{
    char name[] = "/tmp/cambix-convertir-test-XXXXXX";
    const int fd = ::mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, contents.data(), contents.size()), ssize_t(contents.size()));
    ::close(fd);
    return name;
}

Outcome run(const std::vector<std::string>& args, std::string_view input = {}, const char* locale = "C")
{
    const std::string in = temporaryFile(input);
    const std::string out = temporaryFile({});
    const std::string err = temporaryFile({});
    const std::string localeSetting = std::string("LC_ALL=") + locale;

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::open(in.c_str(), O_RDONLY), 0);
        ::dup2(::open(out.c_str(), O_WRONLY), 1);
        ::dup2(::open(err.c_str(), O_WRONLY), 2);
        // CAMBIX_CONVERTIR_RUNNER runs another build of the program instead,
        // such as the Windows one under Wine, which needs a few more variables.
        const char* runner = std::getenv("CAMBIX_CONVERTIR_RUNNER");
        const char* program = runner ? runner : CAMBIX_CONVERTIR;
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp{const_cast<char*>(localeSetting.c_str())};
        for (const char* name : {"HOME", "PATH", "DISPLAY", "WINEPREFIX", "WINEDEBUG", "LOCPATH"})
            if (runner && std::getenv(name))
                envp.push_back(::strdup((std::string(name) + "=" + std::getenv(name)).c_str()));
        envp.push_back(nullptr);
        ::execve(program, argv.data(), envp.data());
        ::_exit(127);
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    Outcome result;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = readFile(out);
    result.err = readFile(err);
    for (const std::string& path : {in, out, err})
        ::unlink(path.c_str());
    return result;
}

struct Example {
    std::vector<std::string> args;
    const char* prints;
};

TEST(Examples, FromTheDocumentation)
{
    const Example examples[] = {
        {{"1270000", "65732", "506766"}, "7632,85\n395,06\n3045,73\n"},
        {{"--de", "EUR", "250"}, "41597\n"},
        {{"--de", "EUR", "5,50"}, "915\n"},
        {{"--cortado", "--de", "EUR", "5,50"}, "915,123\n"},
        {{"--cortado", "--de", "EUR", "10"}, "1663,86\n"},
        {{"--de", "DEM", "--a", "ESP", "0,10"}, "9\n"},
        {{"--de", "DEM", "--a", "ESP", "--triangulacion", "3", "0,10"}, "8\n"},
        {{"10000000"}, "60101,21\n"},
        {{"--exacto", "1000"}, "6,01012104383782\n"},
        {{"--de", "EUR", "--", "-5"}, "-832\n"},
        {{"--a", "ESP", "-5"}, "-832\n"},
        {{"--tasa", "150,5", "1505"}, "10,00\n"},
        {{"--de=eur", "--a=dem", "500"}, "977,92\n"},
    };
    for (const Example& example : examples) {
        std::vector<std::string> args{"--separador", ","};
        args.insert(args.end(), example.args.begin(), example.args.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.out, example.prints) << example.args.back();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
}

struct Refusal {
    std::vector<std::string> args;
    const char* input;
    const char* out;
    int status;
    const char* err; // a part of the message
};

TEST(Refusals, EmptyResultMessageAndStatus)
{
    const Refusal refusals[] = {
        {{"12a", "1000"}, "", "\n6,01\n", 1, "argumento 1: «12a» no es un importe."},
        {{"1.5"}, "", "\n", 1, "«1.5» no es un importe"},
        {{}, "1000\r\nabc\n\n5", "6,01\r\n\n\n0,03\n", 1, "línea 2: «abc» no es un importe."},
        {{}, "1e3\n", "\n", 1, "línea 1: «1e3»"},
        {{}, "12\x01\n", "\n", 1, "«12\\x01»"},
        {{"--de", "XYZ", "1"}, "", "", 2, "moneda desconocida «XYZ»"},
        {{"--de", "ESP", "--a", "esp", "1"}, "", "", 2, "son la misma"},
        {{"--de", "DEM", "--a", "ESP", "--triangulacion", "2", "1"}, "", "", 2, "entre 3 y 99"},
        {{"--triangulacion", "3", "1"}, "", "", 2, "solo se aplica entre dos monedas nacionales"},
        {{"--cortado", "--exacto", "1"}, "", "", 2, "no van juntos"},
        {{"--columna", "2", "1"}, "", "", 2, "--columna solo vale con --csv"},
        {{"--csv", "--columna", "0"}, "", "", 2, "las columnas se cuentan desde 1"},
        {{"--csv", "--columna", "99999999999999999999"}, "", "", 2, "las columnas se cuentan desde 1"},
        {{"--csv", "1"}, "", "", 2, "con --csv los importes se leen de la entrada"},
        {{"--separador", ";"}, "", "", 2, "el separador decimal es «,» o «.»"},
        {{"--tasa", "0"}, "", "", 2, "la tasa «0» no vale"},
        {{"--tasa", "1000"}, "", "", 2, "la tasa «1000» no vale"},
        {{"--de", "DEM", "--a", "FRF", "--tasa", "150"}, "", "", 2, "no usa pesetas"},
        {{"--de"}, "", "", 2, "a la opción --de le falta su valor"},
        {{"--frobnicate"}, "", "", 2, "opción desconocida «--frobnicate»"},
        {{"--csv", "--columna", "Precio"}, "Concepto;Importe\n", "Concepto;Importe;Importe (EUR)\n", 2,
         "la cabecera no tiene ninguna columna «Precio»"},
    };
    for (const Refusal& refusal : refusals) {
        std::vector<std::string> args{"--separador", ","};
        args.insert(args.end(), refusal.args.begin(), refusal.args.end());
        const Outcome r = run(args, refusal.input);
        const std::string what = refusal.args.empty() ? refusal.input : refusal.args.front();
        EXPECT_EQ(r.out, refusal.out) << what;
        EXPECT_EQ(r.status, refusal.status) << what;
        EXPECT_NE(r.err.find(refusal.err), std::string::npos) << what << ": " << r.err;
        if (refusal.status == 2) {
            EXPECT_NE(r.err.find("Pruebe «cambix-convertir --ayuda»"), std::string::npos) << what;
        }
    }
}

TEST(Refusals, LineLongerThanAnyBufferIsRefusedAndTheNextOneConverted)
{
    const std::string input = std::string(200'000, '1') + "\n1000\n";
    const Outcome r = run({"--separador", ","}, input);
    EXPECT_EQ(r.out, "\n6,01\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("línea 1: el importe pasa de 4096 caracteres"), std::string::npos) << r.err;
}

TEST(Help, SaysWhichTriangulationIsInForce)
{
    const Outcome plain = run({"--ayuda", "--de", "DEM", "--a", "FRF"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("intermedio en euros se mantiene exacto"), std::string::npos) << plain.out;
    const Outcome rounded = run({"--de", "DEM", "--a", "FRF", "--triangulacion", "4", "-h"});
    EXPECT_EQ(rounded.status, 0);
    EXPECT_NE(rounded.out.find("intermedio en euros se redondea a 4 decimales"), std::string::npos) << rounded.out;
    EXPECT_EQ(run({"--help"}).out, run({"--ayuda"}).out);
}

// A file with a byte-order mark, CRLF, quotes, delimiters and line breaks
// inside fields, an empty amount, a bad one, a short row, a blank line and
// no final line end comes back byte for byte, plus the result column.
TEST(Csv, RoundTripKeepsEveryByteAndAddsTheColumn)
{
    const std::string input = readFile(CAMBIX_FIXTURES "/round_trip.csv");
    const std::string expected = readFile(CAMBIX_FIXTURES "/round_trip.expected.csv");
    ASSERT_FALSE(input.empty());
    for (const char* column : {"2", "Importe"}) {
        const Outcome r = run({"--csv", "--separador", ",", "--columna", column}, input);
        EXPECT_EQ(r.out, expected) << column;
        EXPECT_EQ(r.status, 1) << column;
        EXPECT_EQ(r.err,
                  "cambix-convertir: línea 8: «12a» no es un importe.\n"
                  "cambix-convertir: línea 9: la fila no tiene columna 2.\n")
            << column;
    }
}

TEST(Csv, DelimitersAndQuoting)
{
    struct Case {
        std::vector<std::string> args;
        const char* input;
        const char* out;
        int status;
    };
    const Case cases[] = {
        // The point separator brings the comma delimiter.
        {{"--separador", "."}, "a,b\n1000,x\n", "a,b,Importe (EUR)\n1000,x,6.01\n", 0},
        // A result holding the delimiter is quoted.
        {{"--separador", ",", "--delimitador", ","}, "a,b\n1000,x\n", "a,b,Importe (EUR)\n1000,x,\"6,01\"\n", 0},
        {{"--separador", ",", "--delimitador", "\\t", "--de", "EUR"}, "a\tb\n1\tx\n", "a\tb\tImporte (ESP)\n1\tx\t166\n",
         0},
        // Text after a closing quote is not a field RFC 4180 allows.
        {{"--separador", ","}, "a\n\"12\"3\n", "a;Importe (EUR)\n\"12\"3;\n", 1},
        // An open quote at the end: the row is left as it was.
        {{"--separador", ","}, "a;b\n1;\"abc\n", "a;b;Importe (EUR)\n1;\"abc\n", 1},
        {{"--separador", ","}, "", "", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--csv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, c.input);
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.status, c.status) << c.input << r.err;
    }
}

TEST(Locale, CommaLocaleReadsSpanishNumbersByDefault)
{
    if (!std::setlocale(LC_NUMERIC, "es_ES.UTF-8"))
        GTEST_SKIP() << "es_ES.UTF-8 is not installed";
    std::setlocale(LC_NUMERIC, "C");
    const Outcome r = run({"1.270.000,50", "--de", "ESP"}, {}, "es_ES.UTF-8");
    EXPECT_EQ(r.out, "7632,85\n");
    EXPECT_EQ(run({"1270000.50"}).out, "7632.85\n");
}

} // namespace
