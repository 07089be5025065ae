// SPDX-License-Identifier: MIT
// The real program, run as a user runs it: arguments, standard input,
// standard output and error, exit status.
#include "conversion/words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Standard error as a case states it: nothing at all for an empty `part`,
// else a message that holds it. `what` names the case when it fails.
void expectErr(const Outcome& r, const char* part, const std::string& what)
{
    if (*part == '\0')
        EXPECT_EQ(r.err, "") << what;
    else
        EXPECT_NE(r.err.find(part), std::string::npos) << what << ": " << r.err;
}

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

// How the program is run, named at each call in declaration order:
// run(args, {.input = text, .locale = "es_ES.UTF-8"}). Every field has a
// default member initializer, `= {}` included, so GCC's
// -Wmissing-field-initializers keeps quiet about the fields a call leaves out.
struct Run {
    std::string_view input = {}; // standard input
    const char* locale = "C";    // LC_ALL
    // The program starts with no standard input at all.
    bool closedInput = false;
    // Sends standard output elsewhere (/dev/full), leaving out empty.
    const char* output = nullptr;
    // Makes standard input that file (or folder) instead of `input`.
    const char* inputPath = nullptr;
    // "NAME=value" settings added to the program's (which has none of the
    // test's, HOME included, so no user's data folder is read unasked).
    std::vector<std::string> environment = {};
};

Outcome run(const std::vector<std::string>& args, const Run& how = {})
{
    const std::string in = temporaryFile(how.input);
    const std::string out = temporaryFile({});
    const std::string err = temporaryFile({});
    const std::string localeSetting = std::string("LC_ALL=") + how.locale;

    const pid_t pid = ::fork();
    if (pid == 0) {
        if (how.closedInput)
            ::close(0);
        else
            ::dup2(::open(how.inputPath ? how.inputPath : in.c_str(), O_RDONLY), 0);
        ::dup2(::open(how.output ? how.output : out.c_str(), O_WRONLY), 1);
        ::dup2(::open(err.c_str(), O_WRONLY), 2);
        std::vector<char*> argv{const_cast<char*>(CAMBIX_CONVERTIR)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // CAMBIX_CONVERTIR_RUNNER runs another build of the program instead,
        // such as the Windows one under Wine, with the few variables Wine needs.
        if (const char* runner = std::getenv("CAMBIX_CONVERTIR_RUNNER")) {
            argv[0] = const_cast<char*>(runner);
            std::vector<char*> wineEnvp{const_cast<char*>(localeSetting.c_str())};
            for (const char* name : {"HOME", "PATH", "DISPLAY", "WINEPREFIX", "WINEDEBUG", "LOCPATH"})
                if (const char* value = std::getenv(name))
                    wineEnvp.push_back(::strdup((std::string(name) + "=" + value).c_str()));
            wineEnvp.push_back(nullptr);
            ::execve(runner, argv.data(), wineEnvp.data());
            ::_exit(127);
        }
        // LOCPATH: where a package build keeps the locales it made for the tests.
        const char* locpath = std::getenv("LOCPATH");
        const std::string locpathSetting = locpath ? std::string("LOCPATH=") + locpath : std::string();
        std::vector<char*> envp{const_cast<char*>(localeSetting.c_str())};
        if (locpath)
            envp.push_back(const_cast<char*>(locpathSetting.c_str()));
        for (const std::string& setting : how.environment)
            envp.push_back(const_cast<char*>(setting.c_str()));
        envp.push_back(nullptr);
        ::execve(CAMBIX_CONVERTIR, argv.data(), envp.data());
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
        {{"--csv", "--columna", "Precio"},
         "Concepto;Importe\n",
         "",
         2,
         "la cabecera no tiene ninguna columna «Precio». Sus columnas son: 1 «Concepto», 2 «Importe»."},
        {{"--csv", "--columna", "9"},
         "Concepto;Importe\nx;1\n",
         "",
         2,
         "--columna 9 no está en la cabecera, que tiene 2 columnas: 1 «Concepto», 2 «Importe»."},
        {{"--sin-cabecera", "1"}, "", "", 2, "--sin-cabecera solo vale con --csv"},
        {{"--preambulo", "2"}, "", "", 2, "--preambulo solo vale con --csv"},
        {{"--csv", "--preambulo", "-1"}, "", "", 2, "--preambulo necesita un número de líneas"},
        {{"--csv", "--sin-cabecera", "--columna", "Importe"},
         "",
         "",
         2,
         "sin cabecera, la columna se da por su número"},
        {{"--codificacion", "latin1"}, "", "", 2, "codificación desconocida «latin1»"},
    };
    for (const Refusal& refusal : refusals) {
        std::vector<std::string> args;
        if (std::find(refusal.args.begin(), refusal.args.end(), "--separador") == refusal.args.end())
            args = {"--separador", ","};
        args.insert(args.end(), refusal.args.begin(), refusal.args.end());
        const Outcome r = run(args, {.input = refusal.input});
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
    const Outcome r = run({"--separador", ","}, {.input = input});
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

// Asked for, the help and the version are given whatever else the command
// line holds; and a help that cannot be written is an error, not a success.
TEST(Help, AnsweredWhateverElseTheCommandLineHolds)
{
    const std::string help = run({"--ayuda"}).out;
    ASSERT_NE(help.find("Uso: cambix-convertir"), std::string::npos);
    struct Case {
        std::vector<std::string> args;
        const char* starts;
    };
    const Case cases[] = {
        {{"--ayuda", "--csv", "5"}, "Uso: "},
        {{"--frobnicate", "-h"}, "Uso: "},
        {{"--triangulacion", "2", "--help"}, "Uso: "},
        {{"--version", "--de", "XYZ"}, "cambix-convertir "},
        {{"--versión", "--csv", "--columna", "0"}, "cambix-convertir "},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.out.rfind(c.starts, 0), 0u) << c.args.front() << r.out;
        EXPECT_EQ(r.status, 0) << c.args.front();
        EXPECT_EQ(r.err, "") << c.args.front();
    }
    // Every name the parser takes is in the help.
    for (const char* alias : {"--triangulación", "--preámbulo", "--codificación", "--help", "-h", "--versión"})
        EXPECT_NE(help.find(alias), std::string::npos) << alias;

    for (const char* answer : {"--ayuda", "--version"}) {
        const Outcome full = run({answer}, {.output = "/dev/full"});
        EXPECT_EQ(full.status, 1) << answer;
        EXPECT_NE(full.err.find("no se pudo escribir"), std::string::npos) << answer << full.err;
    }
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
        const Outcome r = run({"--csv", "--separador", ",", "--columna", column}, {.input = input});
        EXPECT_EQ(r.out, expected) << column;
        EXPECT_EQ(r.status, 1) << column;
        EXPECT_EQ(r.err, "cambix-convertir: línea 8: «12a» no es un importe.\n"
                         "cambix-convertir: línea 9: la fila tiene 1 campo y la cabecera 3; se deja sin resultado.\n")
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
        {{"--separador", ",", "--delimitador", "\\t", "--de", "EUR"},
         "a\tb\n1\tx\n",
         "a\tb\tImporte (ESP)\n1\tx\t166\n",
         0},
        // Text after a closing quote is not a field RFC 4180 allows.
        {{"--separador", ","}, "a\n\"12\"3\n", "a;Importe (EUR)\n\"12\"3;\n", 1},
        // An open quote at the end: the row is left as it was.
        {{"--separador", ","}, "a;b\n1;\"abc\n", "a;b;Importe (EUR)\n1;\"abc\n", 1},
        {{"--separador", ","}, "", "", 0},
        // A carriage return at the very end ends the last line, here a blank one.
        {{"--separador", ","}, "\r", "\r", 0},
        {{"--separador", ","}, "a\r\n\r", "a;Importe (EUR)\r\n\r", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--csv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, {.input = c.input});
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.status, c.status) << c.input << r.err;
    }
}

// A test that needs a locale fails without it: tools/ensure-deps installs them.
void requireLocale(const char* name)
{
    const bool installed = std::setlocale(LC_NUMERIC, name) != nullptr;
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(installed) << name << " is not installed: run tools/ensure-deps test";
}

TEST(Locale, CommaLocaleReadsSpanishNumbersByDefault)
{
    requireLocale("es_ES.UTF-8");
    const Outcome r = run({"1.270.000,50", "--de", "ESP"}, {.locale = "es_ES.UTF-8"});
    EXPECT_EQ(r.out, "7632,86\n"); // 1270000,50 / 166,386 = 7632,8555...
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run({"1270000.50", "--separador", "."}).out, "7632.86\n");
}

// Every locale against every way of giving the separator, for a currency
// without decimals and one with them. "85.000" and "85,000" are read a
// thousand times apart by the two separators: unless the user gave one, a
// lone decimal separator followed by three digits is refused in every
// locale, and where nobody chose the separator, so is a lone thousands
// separator in pesetas. A comma locale's point groups thousands.
TEST(Locale, NoAmountIsReadAThousandTimesOff)
{
    requireLocale("es_ES.UTF-8");
    requireLocale("en_US.UTF-8");
    struct Case {
        const char* locale;
        const char* pesetas;      // 85.000 ESP to EUR, with no --separador
        const char* euros;        // 85.000 EUR to ESP
        const char* spanishEuros; // 5,50 EUR to ESP
        const char* commaPesetas; // 85,000 ESP to EUR
        const char* commaEuros;   // 85,000 EUR to ESP
    };
    const char* ambiguous = "es ambiguo";
    const char* noAmount = "no es un importe";
    const Case cases[] = {
        {"C", ambiguous, "14142810\n", "915\n", ambiguous, ambiguous},
        {"C.UTF-8", ambiguous, "14142810\n", "915\n", ambiguous, ambiguous},
        {"POSIX", ambiguous, "14142810\n", "915\n", ambiguous, ambiguous},
        {"es_ES.UTF-8", "510,86\n", "14142810\n", "915\n", ambiguous, ambiguous},
        {"en_US.UTF-8", ambiguous, ambiguous, noAmount, ambiguous, "14142810\n"},
        {"xx_XX.UTF-8", ambiguous, "14142810\n", "915\n", ambiguous, ambiguous}, // not installed: as good as none
    };
    for (const Case& c : cases) {
        const auto check = [&](const std::vector<std::string>& args, const char* expected) {
            const Outcome r = run(args, {.locale = c.locale});
            const std::string what = std::string(c.locale) + " " + args.back() + " " + args[args.size() - 2];
            if (expected != ambiguous && expected != noAmount) {
                EXPECT_EQ(r.out, expected) << what;
                EXPECT_EQ(r.status, 0) << what << r.err;
            } else {
                EXPECT_EQ(r.out, "\n") << what;
                EXPECT_EQ(r.status, 1) << what;
                EXPECT_NE(r.err.find(expected), std::string::npos) << what << r.err;
                if (expected == ambiguous) {
                    EXPECT_NE(r.err.find("--separador"), std::string::npos) << what << r.err;
                }
            }
        };
        check({"--de", "ESP", "85.000"}, c.pesetas);
        check({"--de", "EUR", "85.000"}, c.euros);
        check({"--de", "EUR", "5,50"}, c.spanishEuros);
        check({"--de", "ESP", "85,000"}, c.commaPesetas);
        check({"--de", "EUR", "85,000"}, c.commaEuros);
        // A separator the user gives is obeyed, in every locale.
        check({"--separador", ",", "--de", "ESP", "85.000"}, "510,86\n");
        check({"--separador", ".", "--de", "ESP", "85.000"}, "0.51\n");
        check({"--separador", ",", "--de", "EUR", "85.000"}, "14142810\n");
        check({"--separador", ".", "--de", "EUR", "85.000"}, "14143\n");
        check({"--separador", ",", "--de", "ESP", "85,000"}, "0,51\n");
        check({"--separador", ".", "--de", "ESP", "85,000"}, "510.86\n");
        check({"--separador", ",", "--de", "EUR", "85,000"}, "14143\n");
        check({"--separador", ".", "--de", "EUR", "85,000"}, "14142810\n");
    }
}

// The examples of the help and the manual, as they stand, where nobody set
// a locale.
TEST(Locale, DocumentedExamplesUnderTheCLocale)
{
    const Example examples[] = {
        {{"1270000", "65732", "506766"}, "7632,85\n395,06\n3045,73\n"},
        {{"--de", "EUR", "250"}, "41597\n"},
        {{"--cortado", "--de", "EUR", "5,50"}, "915,123\n"},
        {{"--de", "DEM", "--a", "ESP", "--triangulacion", "3", "0,10"}, "8\n"},
        {{"--de", "ESP", "1.270.000,50"}, "7632,86\n"},
        {{"--de", "ESP", "1.234.567"}, "7419,90\n"},
    };
    for (const Example& example : examples) {
        const Outcome r = run(example.args, {.locale = "C.UTF-8"});
        EXPECT_EQ(r.out, example.prints) << example.args.back();
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

TEST(Locale, SystemMessagesKeepTheirAccents)
{
    requireLocale("es_ES.UTF-8");
    const Outcome r = run({"--separador", ","}, {.locale = "es_ES.UTF-8", .closedInput = true});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no se pudo leer la entrada: Descriptor de fichero erróneo."), std::string::npos) << r.err;
}

// A header is stated, never guessed: a first row with an amount where the
// name should be stops the run before anything is written.
TEST(Csv, TheHeaderIsStatedNotGuessed)
{
    struct Case {
        std::vector<std::string> args;
        const char* input;
        const char* out;
        int status;
        const char* err; // a part of the message; "" for none
    };
    const Case cases[] = {
        {{},
         "85.000\r\n12.345\r\n",
         "",
         2,
         "la primera fila lleva un importe, «85.000», en la columna 1, y no una cabecera. Si la entrada no tiene "
         "cabecera, use --sin-cabecera"},
        {{"--columna", "2"}, "x;\"1.000\"\ny;2\n", "", 2, "«\"1.000\"», en la columna 2"},
        {{"--sin-cabecera"}, "85.000\r\n12.345\r\n", "85.000;510,86\r\n12.345;74,19\r\n", 0, ""},
        {{"--sin-cabecera", "--columna", "2"},
         "a;1\nb\n",
         "a;1;0,01\nb;\n",
         1,
         "línea 2: la fila tiene 1 campo y la primera 2; se deja sin resultado."},
        {{"--sin-cabecera", "--columna", "2"}, "a\nb;1\n", "a;\nb;1;\n", 1, "línea 1: la fila no tiene columna 2."},
        // The preamble comes back as it was, quotes and delimiters and all.
        {{"--preambulo", "2", "--columna", "Importe"},
         "Extracto \"cuenta\";1\r\nDel 1 al 31\r\nFecha;Importe\r\n1/1;1.000\r\n",
         "Extracto \"cuenta\";1\r\nDel 1 al 31\r\nFecha;Importe;Importe (EUR)\r\n1/1;1.000;6,01\r\n",
         0,
         ""},
        {{"--preambulo", "1", "--sin-cabecera"}, "Banco\n1.000\n", "Banco\n1.000;6,01\n", 0, ""},
        {{"--preambulo", "1"}, "Banco\nImporte", "Banco\nImporte;Importe (EUR)", 0, ""},
        {{"--preambulo", "2"}, "Banco\nImporte", "Banco\nImporte", 0, ""},
        {{"--preambulo", "3"},
         "Banco\nImporte\n",
         "",
         2,
         "--preambulo 3 pide más líneas de las que tiene la entrada (2)"},
        // Blank lines before the header, and a header whose amount cell is empty.
        {{}, "\n;Notas\n1.000;x\n", "\n;Notas;Importe (EUR)\n1.000;x;6,01\n", 0, ""},
        // Without its end, a header is not held past a bound: a usage error.
        {{}, "\"abierta", "", 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--csv", "--separador", ","};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string input = c.input;
        if (input == "\"abierta")
            input += std::string(2 << 20, 'x');
        const Outcome r = run(args, {.input = input});
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.status, c.status) << c.input << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.input << ": " << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "") << c.input;
        }
    }
}

// Messages show the cell as it stands in the file, and are UTF-8 whatever
// the file's bytes were.
TEST(Csv, MessagesShowTheCellAsWritten)
{
    struct Case {
        std::vector<std::string> args;
        const char* input;
        const char* err;
    };
    const Case cases[] = {
        {{}, "a;b\nx;\"12\"3\n", "línea 2: «\"12\"3» no es un importe."},
        {{}, "a;b\nx;\"12a\"\n", "línea 2: «\"12a\"» no es un importe."},
        {{}, "a;b\nx;\"1\n2\"\n", "línea 2: «\"1\\x0A2\"» no es un importe."},
        // Latin-1 bytes read as UTF-8 are shown, not passed on broken.
        {{}, "a;b\nx;12\xE9\n", "línea 2: «12\\xE9» no es un importe."},
        {{"--codificacion", "windows-1252"}, "a;b\nx;12\xE9\x80\x81\n", "línea 2: «12é€\\x81» no es un importe."},
        {{"--codificacion", "iso-8859-15"}, "a;b\nx;12\xA4\xE9\n", "línea 2: «12€é» no es un importe."},
        // A long cell is cut between characters, never inside one.
        {{},
         "a;b\nx;\"ññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññ\"\n",
         "línea 2: «\"ñññññññññññññññññññññññññññññññññññññññññññññññññññññññññññ…» no es un importe."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--csv", "--separador", ",", "--columna", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, {.input = c.input});
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_EQ(r.out.substr(r.out.find('\n') + 1),
                  std::string(c.input).substr(4, std::string(c.input).size() - 5) + ";\n")
            << "the row comes back whole: " << c.input;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.input << ": " << r.err;
    }
}

// Windows-1252 and ISO-8859-15 files: the header is read in their own
// characters, the bytes come back as they were.
TEST(Csv, SingleByteEncodings)
{
    struct Case {
        const char* encoding;
        const char* column;
        const char* input;
        const char* out;
    };
    const Case cases[] = {
        {"windows-1252", "Observación",
         "Fecha;Observaci\xF3n\n1;\xA0"
         "1.000\xA0\n",
         "Fecha;Observaci\xF3n;Importe (EUR)\n1;\xA0"
         "1.000\xA0;6,01\n"},
        {"cp1252", "Año", "A\xF1o\n(2.000)\n", "A\xF1o;Importe (EUR)\n(2.000);-12,02\n"},
        {"iso-8859-15", "Importe €", "Importe \xA4\n1.000-\n", "Importe \xA4;Importe (EUR)\n1.000-;-6,01\n"},
        {"utf-8", "Observación", "Observación\n1.000\n", "Observación;Importe (EUR)\n1.000;6,01\n"},
    };
    for (const Case& c : cases) {
        const Outcome r =
            run({"--csv", "--separador", ",", "--codificacion", c.encoding, "--columna", c.column}, {.input = c.input});
        EXPECT_EQ(r.out, c.out) << c.encoding;
        EXPECT_EQ(r.status, 0) << c.encoding << r.err;
    }
    // Read as UTF-8, the Windows-1252 name is not the one asked for.
    const Outcome r = run({"--csv", "--columna", "Observación"}, {.input = cases[0].input});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Sus columnas son: 1 «Fecha», 2 «Observaci\\xF3n»."), std::string::npos) << r.err;
}

// The totals an accountant reconciles: exact, in the target's sub-unit,
// on standard error; standard output is the same as without them.
TEST(Totals, ExactSumsAndTheRoundingDifference)
{
    // Three pesetas are 0,01 euros each, 0,03 in all, but 0,02 at once.
    const std::string input = "Importe\n1\n1\n1\n\nabc\n\"\"\n";
    for (const char* output : {"", "--exacto"}) {
        std::vector<std::string> args{"--csv", "--separador", ","};
        if (*output)
            args.push_back(output);
        const Outcome plain = run(args, {.input = input});
        args.push_back("--totales");
        const Outcome r = run(args, {.input = input});
        EXPECT_EQ(r.out, plain.out) << output;
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("cambix-convertir: totales, de ESP a EUR\n"
                             "  filas leídas                  5\n"
                             "  convertidas                   3\n"
                             "  rechazadas                    1\n"
                             "  sin importe                   1\n"
                             "  suma de los importes          3 ESP\n"
                             "  suma de los resultados        0,03 EUR\n"
                             "  total convertido de una vez   0,02 EUR\n"
                             "  diferencia                    0,01 EUR"),
                  std::string::npos)
            << output << r.err;
    }
    // Exact past any binary float, in lines, negatives included: three
    // thousandths of a euro are no peseta, three times, but nine are one.
    const Outcome r = run({"--totales", "--de", "EUR", "--separador", "."},
                          {.input = "9007199254740993.01\n(0.50)\n0.003\n0.003\n0.003\n"});
    EXPECT_EQ(r.out, "1498671855199334863\n-83\n0\n0\n0\n");
    EXPECT_NE(r.err.find("  suma de los importes          9007199254740992.519 EUR\n"
                         "  suma de los resultados        1498671855199334780 ESP\n"
                         "  total convertido de una vez   1498671855199334781 ESP\n"
                         "  diferencia                    -1 ESP"),
              std::string::npos)
        << r.err;
}

// Amounts in words: --en-letra writes the lawful result in words after
// it, --leer-letra reads amounts written in words; refusals as for figures.
TEST(Words, WrittenAfterTheFigureAndReadAsDeedsWriteThem)
{
    struct Case {
        std::vector<std::string> args;
        const char* input;
        const char* out;
        int status;
        const char* err; // a part of the message; "" for none at all
    };
    const Case cases[] = {
        {{"--en-letra", "1270000", "abc", "1000"},
         "",
         "7632,85\tsiete mil seiscientos treinta y dos euros con ochenta y cinco céntimos\n"
         "\n"
         "6,01\tseis euros con un céntimo\n",
         1,
         "argumento 2: «abc» no es un importe."},
        {{"--en-letra", "--de", "EUR", "1,33", "6010,12"},
         "",
         "221\tdoscientas veintiuna pesetas\n1000000\tun millón de pesetas\n",
         0,
         ""},
        {{"--en-letra", "--de", "EUR", "--a", "DEM"},
         "500\r\n",
         "977,92\tnovecientos setenta y siete marcos alemanes con noventa y dos pfennigs\r\n",
         0,
         ""},
        {{"--leer-letra"},
         "UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS\ndoscientas veintiuna\n1000\n\n",
         "7632,85\n1,33\n6,01\n\n",
         0,
         ""},
        {{"--leer-letra", "--en-letra", "--de", "EUR", "--a", "ESP"},
         "siete mil seiscientos treinta y dos euros con ochenta y cinco céntimos\n",
         "1269999\tun millón doscientas sesenta y nueve mil novecientas noventa y nueve pesetas\n",
         0,
         ""},
        {{"--leer-letra"},
         "mil mil\ncien euros\nveintiún mil pesetas\n",
         "\n\n126,21\n",
         1,
         "línea 1: «mil mil» no es un importe en letra."},
        {{"--leer-letra"}, "cien euros\n", "\n", 1, "línea 1: «cien euros» está en EUR, y la moneda de origen es ESP."},
        {{"--leer-letra"},
         "cien francos\n",
         "\n",
         1,
         "línea 1: «cien francos» está en otra moneda, y la moneda de origen es ESP."},
        // A deed's form: the words, then the figure in brackets, checked.
        {{"--leer-letra"},
         "UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS (1.270.000 ptas.)\nmil pesetas (1.000)\n",
         "7632,85\n6,01\n",
         0,
         ""},
        {{"--leer-letra"},
         "UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS (1.207.000 ptas.)\n",
         "\n",
         1,
         "línea 1: «UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS (1.207.000 ptas.)» dice 1270000 en letra y 1.207.000 "
         "en cifras."},
        {{"--leer-letra"},
         "MIL PESETAS (6,01 €)\n",
         "\n",
         1,
         "línea 1: «MIL PESETAS (6,01 €)» está en EUR, y la moneda de origen es ESP."},
        {{"--leer-letra"},
         "MIL PESETAS (1.0000)\n",
         "\n",
         1,
         "línea 1: «MIL PESETAS (1.0000)» no es un importe en letra."},
        {{"--leer-letra"}, "1.000 ptas.\nPts. 1.000\n", "6,01\n6,01\n", 0, ""},
        // Without --leer-letra, words are no amount, as before.
        {{}, "mil pesetas\n", "\n", 1, "línea 1: «mil pesetas» no es un importe."},
        {{},
         "UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS (1.270.000 ptas.)\n",
         "\n",
         1,
         "línea 1: «UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS (1.270.000 ptas.)» no es un importe."},
        {{"--en-letra", "--exacto", "1"}, "", "", 2, "--en-letra escribe en letra el importe legal"},
        {{"--en-letra", "--cortado", "1"}, "", "", 2, "no van juntos"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--separador", ","};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, {.input = c.input});
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.status, c.status) << c.input << r.err;
        expectErr(r, c.err, "");
    }
}

TEST(Words, OneMoreCsvColumnInTheInputsEncoding)
{
    // A refused row keeps both fields empty, so every row has as many.
    const Outcome utf8 = run({"--csv", "--separador", ",", "--columna", "Importe", "--leer-letra", "--en-letra"},
                             {.input = "Concepto;Importe\nherencia;UN MILLÓN DE PESETAS\nx;mil mil\ny;\"1.000\"\n"});
    EXPECT_EQ(utf8.out, "Concepto;Importe;Importe (EUR);En letra (EUR)\n"
                        "herencia;UN MILLÓN DE PESETAS;6010,12;seis mil diez euros con doce céntimos\n"
                        "x;mil mil;;\n"
                        "y;\"1.000\";6,01;seis euros con un céntimo\n");
    EXPECT_EQ(utf8.status, 1);
    EXPECT_NE(utf8.err.find("línea 3: «mil mil» no es un importe en letra."), std::string::npos) << utf8.err;

    const Outcome latin = run(
        {"--csv", "--separador", ",", "--codificacion", "windows-1252", "--leer-letra", "--en-letra", "--de", "EUR"},
        {.input = "Importe\nun mill\xF3n de euros\n"});
    EXPECT_EQ(latin.out, "Importe;Importe (ESP);En letra (ESP)\n"
                         "un mill\xF3n de euros;166386000;ciento sesenta y seis millones trescientas ochenta y "
                         "seis mil pesetas\n");
    EXPECT_EQ(latin.status, 0) << latin.err;

    // The words column's name is not a header's amount: nothing changes for
    // a file without --en-letra.
    const Outcome plain = run({"--csv", "--separador", ","}, {.input = "Importe\n1000\n"});
    EXPECT_EQ(plain.out, "Importe;Importe (EUR)\n1000;6,01\n");
}

// The totals count what was read in words as any other amount.
// A bank export ends with its own totals: a row whose only other cell says
// "Total" or "Saldo final". Its amount is converted, so the file comes back
// whole, and left out of the sums: summed, every movement would count twice.
// A movement whose concept merely starts with the word is one.
TEST(Totals, AnExportsOwnTotalsLineIsConvertedAndNotSummed)
{
    const std::string input = "Fecha;Concepto;Importe\n"
                              "02/05/2001;Cuota;1.000\n"
                              "03/05/2001;Total compra;2.000\n"
                              "TOTAL:;;3.000\n"
                              ";Saldo final;10.000\n";
    const Outcome r = run({"--csv", "--separador", ",", "--totales", "--columna", "Importe"}, {.input = input});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Fecha;Concepto;Importe;Importe (EUR)\n"
                     "02/05/2001;Cuota;1.000;6,01\n"
                     "03/05/2001;Total compra;2.000;12,02\n"
                     "TOTAL:;;3.000;18,03\n"
                     ";Saldo final;10.000;60,10\n");
    EXPECT_NE(r.err.find("  filas leídas                  4\n"
                         "  convertidas                   2\n"
                         "  filas de totales del fichero  2, no sumadas (líneas 4 y 5)\n"
                         "  rechazadas                    0\n"
                         "  sin importe                   0\n"
                         "  suma de los importes          3000 ESP\n"
                         "  suma de los resultados        18,03 EUR\n"),
              std::string::npos)
        << r.err;
    // Without --totales nothing is told apart.
    const Outcome plain = run({"--csv", "--separador", ",", "--columna", "Importe"}, {.input = input});
    EXPECT_EQ(plain.out, r.out);
    EXPECT_EQ(plain.err, "");
}

TEST(Words, TotalsOfAmountsInWords)
{
    const Outcome r = run({"--separador", ",", "--leer-letra", "--totales"}, {.input = "mil pesetas\n1000\nmil mil\n"});
    EXPECT_EQ(r.out, "6,01\n6,01\n\n");
    EXPECT_NE(r.err.find("suma de los importes          2000 ESP"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("rechazadas                    1"), std::string::npos) << r.err;
}

// A row is read with as many fields as the header has: one with more is
// an amount split by the delimiter, one with fewer lacks a field, and
// neither is guessed at.
TEST(Csv, RowsWithAnotherFieldCountAreRefused)
{
    requireLocale("en_US.UTF-8");
    struct Case {
        std::vector<std::string> args;
        const char* locale;
        const char* input;
        const char* out;
        int status;
        const char* err; // a part of the message; "" for none at all
    };
    const Case cases[] = {
        {{"--columna", "Importe"},
         "en_US.UTF-8",
         "Concepto,Importe\nFinca,1,270,000\n",
         "Concepto,Importe,Importe (EUR)\nFinca,1,270,000,\n",
         1,
         "cambix-convertir: línea 2: la fila tiene 4 campos y la cabecera 2; se deja sin resultado.\n"},
        {{"--separador", ",", "--columna", "2"},
         "C",
         "a;b;c\n1;1000\nx;1000;y\n",
         "a;b;c;Importe (EUR)\n1;1000;\nx;1000;y;6,01\n",
         1,
         "línea 2: la fila tiene 2 campos y la cabecera 3; se deja sin resultado."},
        // The words column stays empty too.
        {{"--separador", ",", "--en-letra"},
         "C",
         "Importe\n1000;2\n",
         "Importe;Importe (EUR);En letra (EUR)\n1000;2;;\n",
         1,
         "línea 2: la fila tiene 2 campos y la cabecera 1"},
        // Without a header, the first row says how many.
        {{"--separador", ",", "--sin-cabecera"},
         "C",
         "1000;a\n2000;b;c\n3000\n",
         "1000;a;6,01\n2000;b;c;\n3000;\n",
         1,
         "línea 2: la fila tiene 3 campos y la primera 2; se deja sin resultado.\n"
         "cambix-convertir: línea 3: la fila tiene 1 campo y la primera 2"},
        // Blank lines are no rows, and a quoted delimiter is no field's end.
        {{"--separador", ","},
         "C",
         "Importe;Nota\n\n1000;\"a;b\"\r\n\r\n",
         "Importe;Nota;Importe (EUR)\n\n1000;\"a;b\";6,01\r\n\r\n",
         0,
         ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--csv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, {.input = c.input, .locale = c.locale});
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.status, c.status) << c.input << r.err;
        expectErr(r, c.err, c.input);
    }
}

// LF, CR LF and a lone CR (old Mac files) each end a line, in a CSV and
// in lines alike; each result is ended as its line was, and the lines are
// counted so in the messages.
TEST(LineEnds, ALoneCarriageReturnEndsALine)
{
    struct Case {
        std::vector<std::string> args;
        const char* input;
        const char* out;
        int status;
        const char* err; // a part of the message; "" for none at all
    };
    const Case cases[] = {
        {{"--csv", "--columna", "2"},
         "Fecha;Importe\r1/1;1000\r2/1;2000\r",
         "Fecha;Importe;Importe (EUR)\r1/1;1000;6,01\r2/1;2000;12,02\r",
         0,
         ""},
        {{"--csv"}, "a\r\n1000\r2000\n3000", "a;Importe (EUR)\r\n1000;6,01\r2000;12,02\n3000;18,03", 0, ""},
        // Inside quotes a CR is data, and still a line for the count.
        {{"--csv", "--columna", "2"},
         "a;b\r\"x\ry\";1000\r1;zz\r",
         "a;b;Importe (EUR)\r\"x\ry\";1000;6,01\r1;zz;\r",
         1,
         "línea 4: «zz» no es un importe."},
        {{"--csv", "--preambulo", "2", "--columna", "Importe"},
         "Banco\rDel 1 al 31\r\nFecha;Importe\r1;1000\r",
         "Banco\rDel 1 al 31\r\nFecha;Importe;Importe (EUR)\r1;1000;6,01\r",
         0,
         ""},
        {{}, "1000\r2000\r\n3000\n4000\r", "6,01\r12,02\r\n18,03\n24,04\r", 0, ""},
        {{}, "1000\rabc\r\r5", "6,01\r\r\r0,03\n", 1, "línea 2: «abc» no es un importe."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--separador", ","};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, {.input = c.input});
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.status, c.status) << c.input << r.err;
        expectErr(r, c.err, c.input);
    }
}

// UTF-8 in, UTF-16 out, this test's own way: every character of the
// Basic Multilingual Plane and past it, with or without the mark.
std::string utf16(std::string_view utf8, bool bigEndian, bool mark)
{
    std::string out;
    const auto unit = [&](char32_t u) {
        out.push_back(char(bigEndian ? u >> 8 : u & 0xFF));
        out.push_back(char(bigEndian ? u & 0xFF : u >> 8));
    };
    if (mark)
        unit(0xFEFF);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
        i += length;
    }
    return out;
}

// Excel's "Texto Unicode" is UTF-16 with its mark, tab-delimited: read by
// its mark in both modes, or by --codificacion without one, and written
// back in the same UTF-16, mark and all, with the results. Messages stay
// UTF-8.
TEST(Encodings, Utf16IsReadAndWrittenBackAsItCame)
{
    struct Case {
        std::vector<std::string> args;
        bool bigEndian;
        bool mark;
        const char* input; // in UTF-8, given to the program in UTF-16
        const char* out;   // in UTF-8, expected in UTF-16
        int status;
        const char* err; // a part of the message; "" for none at all
    };
    const Case cases[] = {
        {{"--csv", "--columna", "Importe"},
         false,
         true,
         "Concepto\tImporte\r\nNómina\t1.270.000\r\n😀 «nota»\t\"65.732\"\r\n",
         "Concepto\tImporte\tImporte (EUR)\r\nNómina\t1.270.000\t7632,85\r\n😀 «nota»\t\"65.732\"\t395,06\r\n",
         0,
         ""},
        {{"--csv", "--en-letra", "--delimitador", ";"},
         true,
         true,
         "Importe\n1000\nabc\n",
         "Importe;Importe (EUR);En letra (EUR)\n1000;6,01;seis euros con un céntimo\nabc;;\n",
         1,
         "línea 3: «abc» no es un importe."},
        {{}, true, true, "1000\r\n2000", "6,01\r\n12,02\n", 0, ""},
        {{"--codificacion", "utf-16le"}, false, false, "1000\n", "6,01\n", 0, ""},
        {{"--codificacion", "UTF-16BE", "--csv"},
         true,
         false,
         "Importe\n1000\n",
         "Importe\tImporte (EUR)\n1000\t6,01\n",
         0,
         ""},
        // A mark says the encoding, whatever --codificacion says.
        {{"--codificacion", "windows-1252"}, false, true, "1000\n", "6,01\n", 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--separador", ","};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, {.input = utf16(c.input, c.bigEndian, c.mark)});
        EXPECT_EQ(r.out, utf16(c.out, c.bigEndian, c.mark)) << c.input;
        EXPECT_EQ(r.status, c.status) << c.input << r.err;
        expectErr(r, c.err, c.input);
    }
}

// A surrogate pair split between two blocks of reading is one character;
// a broken one, or an odd last byte, is reported and written back as it
// came, never dropped.
TEST(Encodings, Utf16SplitAndBrokenCharacters)
{
    // The pair's halves at bytes 65534 and 65536, across the first read.
    const std::string note = std::string(32753, 'x');
    const std::string split = utf16("Nota\tImporte\n" + note + "😀\t1000\n", false, true);
    ASSERT_EQ(split.substr(65534, 2), "\x3D\xD8");
    const Outcome whole = run({"--csv", "--columna", "2", "--separador", ","}, {.input = split});
    EXPECT_EQ(whole.out, utf16("Nota\tImporte\tImporte (EUR)\n" + note + "😀\t1000\t6,01\n", false, true));
    EXPECT_EQ(whole.status, 0) << whole.err;

    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string out;
        const char* err;
    };
    const std::string mark = "\xFF\xFE";
    const std::string high = "\x3D\xD8"; // a high half alone
    const std::string low = std::string("\x00\xDC", 2);
    const auto le = [](std::string_view text) { return utf16(text, false, false); };
    const Case cases[] = {
        // In an amount: the amount is refused.
        {{},
         mark + le("1") + high + le("\n2\n"),
         mark + le("\n0,01\n"),
         "línea 1: un carácter UTF-16 está roto: la mitad 0xD83D de un par sustituto, sin la otra."},
        {{"--csv", "--columna", "2"},
         mark + le("a\tb\n") + low + le("x\t1\n"),
         mark + le("a\tb\tImporte (EUR)\n") + low + le("x\t1\t0,01\n"),
         "línea 2: un carácter UTF-16 está roto: la mitad 0xDC00"},
        {{},
         mark + le("1000\n") + "A",
         mark + le("6,01\n"),
         "línea 2: la entrada UTF-16 acaba en un byte suelto, 0x41"},
        // A CSV, written back, gets it back last, after the last result.
        {{"--csv"},
         mark + le("Importe\n1000") + "A",
         mark + le("Importe\tImporte (EUR)\n1000\t6,01") + "A",
         "línea 2: la entrada UTF-16 acaba en un byte suelto, 0x41, que no forma ningún carácter."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--separador", ","};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, {.input = c.input});
        EXPECT_EQ(r.out, c.out) << c.err;
        EXPECT_EQ(r.status, 1) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// The UTF-8 mark, as spreadsheets write it, is written back in lines as in
// a CSV, and is no part of the first amount or name.
TEST(Encodings, Utf8MarkInBothModes)
{
    const Outcome lines = run({"--separador", ","}, {.input = "\xEF\xBB\xBF"
                                                              "1000\n2000\n"});
    EXPECT_EQ(lines.out, "\xEF\xBB\xBF"
                         "6,01\n12,02\n");
    EXPECT_EQ(lines.status, 0) << lines.err;
    // The mark says UTF-8 even where --codificacion says otherwise.
    const Outcome csv = run({"--csv", "--separador", ",", "--codificacion", "windows-1252", "--columna", "Observación"},
                            {.input = "\xEF\xBB\xBFObservación\n1.000\n"});
    EXPECT_EQ(csv.out, "\xEF\xBB\xBFObservación;Importe (EUR)\n1.000;6,01\n");
    EXPECT_EQ(csv.status, 0) << csv.err;
}

// Standard input that cannot be read is reported once, in both modes.
TEST(Refusals, UnreadableInputIsReportedOnce)
{
    for (const char* mode : {"--csv", "--separador"}) {
        std::vector<std::string> args{mode};
        if (args.front() == "--separador")
            args.push_back(",");
        const Outcome r = run(args, {.inputPath = "/"});
        EXPECT_EQ(r.out, "") << mode;
        EXPECT_EQ(r.status, 1) << mode;
        // One line, whatever words the system's C library has for the error.
        const std::string message = "cambix-convertir: no se pudo leer la entrada: ";
        EXPECT_EQ(r.err.rfind(message, 0), 0u) << mode << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << mode << r.err;
    }
}

// A column is found by its name as a reader sees it: blanks around it and
// how its accents are encoded do not count. A name that is not there is
// shown beside the one closest to it, with what sets them apart.
TEST(Csv, ColumnNamesAsAReaderSeesThem)
{
    struct Case {
        const char* column;
        const char* header;
        const char* err; // a part of the message; "" when found
    };
    const Case cases[] = {
        {"Débito", "Fecha; De\u0301bito ", ""},
        {"Débito", "Fecha;\u00A0Débito\t", ""},
        {"De\u0301bito", "Fecha;Débito", ""},
        // Two marks on one letter, in either order: one character.
        {"Nhệ", "Fecha;Nhe\u0302\u0323", ""},
        {"Nhe\u0323\u0302", "Fecha;Nh\u1EC7", ""},
        {"Débito", "Fecha;DÉBITO",
         "la cabecera no tiene ninguna columna «Débito»; la columna 2, «DÉBITO», difiere solo en mayúsculas y "
         "minúsculas. Sus columnas son: 1 «Fecha», 2 «DÉBITO»."},
        {"Debito", "Fecha;De\u0301bito", "la columna 2, «De\u0301bito», difiere solo en los acentos."},
        {"Importe EUR", "Fecha;Importe  EUR", "la columna 2, «Importe  EUR», difiere solo en los espacios."},
        {"importe eur", "Fecha;Importe\u00A0EUR",
         "«Importe\u00A0EUR», difiere solo en mayúsculas y minúsculas y en los espacios."},
        {"Precio", "Fecha;Importe", "ninguna columna «Precio». Sus columnas son: 1 «Fecha», 2 «Importe»."},
    };
    for (const Case& c : cases) {
        const Outcome r =
            run({"--csv", "--separador", ",", "--columna", c.column}, {.input = std::string(c.header) + "\n1;1000\n"});
        if (*c.err == '\0') {
            EXPECT_EQ(r.out, std::string(c.header) + ";Importe (EUR)\n1;1000;6,01\n") << c.column;
            EXPECT_EQ(r.status, 0) << c.column << r.err;
        } else {
            EXPECT_EQ(r.out, "") << c.column;
            EXPECT_EQ(r.status, 2) << c.column;
            EXPECT_NE(r.err.find(c.err), std::string::npos) << c.column << ": " << r.err;
        }
    }
}

// Units as documents write them beside a figure, in the arguments, the
// lines and a CSV alike: read when they name the source currency, refused
// with the words' message when they name another.
TEST(Units, BesideTheFigureWhereverTheAmountComesFrom)
{
    struct Case {
        std::vector<std::string> args;
        const char* input;
        const char* out;
        int status;
        const char* err; // a part of the message; "" for none at all
    };
    const Case cases[] = {
        {{"100.000 ptas.", "100.000 Pts", "Pts. 100.000", "100.000 pesetas", "100.000 ESP", "-100.000 Ptas."},
         "",
         "601,01\n601,01\n601,01\n601,01\n601,01\n-601,01\n",
         0,
         ""},
        {{"--de", "EUR", "1.000 €", "€ 1.000", "1.000 EUR", "1.000 euros", "(1.000) €", "€\u00a01.000,50"},
         "",
         "166386\n166386\n166386\n166386\n-166386\n166469\n",
         0,
         ""},
        {{"1.000 €", "1.000"}, "", "\n6,01\n", 1, "argumento 1: «1.000 €» está en EUR, y la moneda de origen es ESP."},
        {{"--de", "EUR", "100.000 ptas."},
         "",
         "\n",
         1,
         "argumento 1: «100.000 ptas.» está en ESP, y la moneda de origen es EUR."},
        {{"--de", "DEM", "1.000 FRF"}, "", "\n", 1, "«1.000 FRF» está en FRF, y la moneda de origen es DEM."},
        {{"ptas."}, "", "\n", 1, "argumento 1: «ptas.» no es un importe."},
        {{}, "100.000 ptas.\r\n€ 1\n", "601,01\r\n\n", 1, "línea 2: «€ 1» está en EUR, y la moneda de origen es ESP."},
        {{"--csv"},
         "Importe\n100.000 ptas.\n\"1.000 €\"\n",
         "Importe;Importe (EUR)\n100.000 ptas.;601,01\n\"1.000 €\";\n",
         1,
         "línea 3: «\"1.000 €\"» está en EUR, y la moneda de origen es ESP."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--separador", ","};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, {.input = c.input});
        const std::string what = c.args.empty() ? c.input : c.args.back();
        EXPECT_EQ(r.out, c.out) << what;
        EXPECT_EQ(r.status, c.status) << what << r.err;
        expectErr(r, c.err, what);
    }
}

// Where nobody chose the separator, a figure beside its unit is as
// ambiguous as without it; in a deed the words settle which reading is
// meant, and a figure neither reading makes the words' amount is refused.
TEST(Units, AmbiguityBesideAUnitAndInADeed)
{
    struct Case {
        const char* input;
        const char* out;
        const char* err; // a part of the message; "" for none at all
    };
    const Case cases[] = {
        {"85.000 ptas.\n", "\n", "«85.000 ptas.» es ambiguo: «.» puede separar los miles o los decimales."},
        {"Ptas. 85,000\n", "\n", "«Ptas. 85,000» es ambiguo: «,» puede separar los miles o los decimales."},
        {"OCHENTA Y CINCO MIL PESETAS (85.000 ptas.)\n", "510,86\n", ""},
        {"OCHENTA Y CINCO PESETAS (85,000)\n", "0,51\n", ""},
        {"SIETE PESETAS (85,000)\n", "\n", "«SIETE PESETAS (85,000)» dice 7 en letra y 85,000 en cifras."},
    };
    for (const Case& c : cases) {
        const Outcome r = run({"--leer-letra"}, {.input = c.input, .locale = "C.UTF-8"});
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.status, *c.err ? 1 : 0) << c.input << r.err;
        expectErr(r, c.err, c.input);
    }
}

// An option given twice with two values is a usage error naming it; the
// same value twice is as once.
TEST(Options, GivenTwiceOnlyWithTheSameValue)
{
    struct Case {
        std::vector<std::string> args;
        const char* out;
        int status;
        const char* err; // a part of the message; "" for none at all
    };
    const Case cases[] = {
        {{"--de", "EUR", "--de", "ESP", "1"},
         "",
         2,
         "cambix-convertir: la opción --de se da dos veces, con «EUR» y con «ESP»: déjela una sola vez.\n"
         "Pruebe «cambix-convertir --ayuda»."},
        {{"--separador", ",", "--separador", ".", "1"},
         "",
         2,
         "la opción --separador se da dos veces, con «,» y con «.»"},
        {{"--triangulacion", "3", "--triangulación=4", "--de", "DEM", "--a", "FRF", "1"},
         "",
         2,
         "la opción --triangulacion se da dos veces, con «3» y con «4»"},
        {{"--a=EUR", "--a", "DEM", "1"}, "", 2, "la opción --a se da dos veces"},
        {{"--de", "EUR", "--de=EUR", "--separador", ",", "--separador", ",", "1"}, "166\n", 0, ""},
        {{"--csv", "--csv", "--separador", ","}, "", 0, ""},
        // Asked for, the help is still given.
        {{"--de", "EUR", "--de", "ESP", "--ayuda"}, "Uso: ", 0, ""},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        const std::string what = c.args[0] + " " + c.args[2];
        EXPECT_EQ(r.out.substr(0, std::string_view(c.out).size()), c.out) << what;
        EXPECT_EQ(r.status, c.status) << what << r.err;
        expectErr(r, c.err, what);
    }
}

// Of several usage errors, one is named, and always the same one: those of
// reading the command line first, then the currencies, the rate, the
// triangulation, the result, the separators and the CSV options, whatever
// order they were written in.
TEST(Options, OfSeveralUsageErrorsTheSameOneIsNamed)
{
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{"--de", "DEM", "--a", "DEM", "--tasa", "abc", "1000"},
         "la moneda de origen y la de destino son la misma (DEM)."},
        {{"--de", "DEM", "--a", "FRF", "--tasa", "100", "--triangulacion", "x", "1000"},
         "--tasa cambia la tasa de la peseta, y esta conversión no usa pesetas."},
        {{"--triangulación", "4", "--cortado", "--exacto", "1000"},
         "--triangulacion solo se aplica entre dos monedas nacionales, y esta conversión es con el euro."},
        {{"--csv", "--columna", "0", "--delimitador", "ab"},
         "el delimitador es un solo carácter (o \\t) distinto de las comillas, no «ab»."},
        {{"--preambulo", "x", "--columna", "2", "--foo"}, "opción desconocida «--foo»."},
        {{"--sin-cabecera", "--preambulo", "1", "--columna", "Importe", "1000"}, "--columna solo vale con --csv."},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        const std::string what = c.args[0] + " " + c.args[1];
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_EQ(r.err, "cambix-convertir: " + std::string(c.err) + "\nPruebe «cambix-convertir --ayuda».\n") << what;
    }
}

// A long input's words are worked out ahead, on several threads, and
// remembered: each line must still get its own words, in its place, with the
// messages in their order. The reference is the same input without
// --en-letra, whose figures get their words here, one line at a time.
TEST(Words, ALongInputGetsEachLinesOwnWordsInOrder)
{
    // Amounts that recur, as in a ledger, many that never do, refusals,
    // empty lines and CR LF line ends, mixed.
    std::mt19937 random(2002);
    std::vector<std::string> amounts;
    const std::vector<std::string> recurring{"1000", "25000", "166386", "-1270000", "5,5", "99999999"};
    for (int i = 0; i < 3000; ++i) {
        switch (random() % 20) {
        case 0: amounts.push_back("abc"); break;
        case 1: amounts.push_back(""); break;
        case 2: amounts.push_back("1,2.3"); break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8: amounts.push_back(recurring[random() % recurring.size()]); break;
        default: amounts.push_back(std::to_string(random() % 100'000'000) + (random() % 2 ? ",25" : ""));
        }
    }
    auto lineEnd = [](std::size_t i) { return i % 7 == 3 ? "\r\n" : "\n"; };
    std::string lines;
    std::string csv = "Fecha;Importe\n";
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        lines += amounts[i] + lineEnd(i);
        csv += "2002-01-" + std::to_string(1 + i % 28) + ";" + amounts[i] + lineEnd(i);
    }

    words::Writer writer;
    ASSERT_TRUE(writer.available());
    // The output without --en-letra, each line given its words after the
    // figure, or after the separator `delimiter` puts between the two.
    auto withWords = [&](std::string_view plain, char delimiter) {
        std::string expected;
        bool header = delimiter != '\t';
        while (!plain.empty()) {
            const std::size_t end = plain.find('\n') + 1;
            std::string_view line = plain.substr(0, end - 1);
            plain.remove_prefix(end);
            const bool crlf = line.ends_with('\r');
            if (crlf)
                line.remove_suffix(1);
            expected += line;
            if (header) {
                expected += ";En letra (EUR)";
                header = false;
            } else {
                const std::string_view figure = line.substr(line.find_last_of(delimiter) + 1);
                std::string inWords;
                if (!figure.empty()) {
                    EXPECT_TRUE(writer.write(figure, ',', *legal::findCurrency("EUR"), inWords)) << figure;
                }
                if (delimiter != '\t' || !inWords.empty())
                    expected += delimiter + inWords;
            }
            expected += crlf ? "\r\n" : "\n";
        }
        return expected;
    };

    struct Case {
        const char* name;
        std::vector<std::string> args;
        const std::string& input;
        char delimiter; // before the words
    };
    const Case cases[] = {
        {"lines", {"--separador", ",", "--totales"}, lines, '\t'},
        {"csv", {"--separador", ",", "--totales", "--csv", "--columna", "Importe"}, csv, ';'},
    };
    for (const Case& c : cases) {
        const Outcome plain = run(c.args, {.input = c.input});
        std::vector<std::string> args = c.args;
        args.push_back("--en-letra");
        const Outcome inWords = run(args, {.input = c.input});
        EXPECT_EQ(inWords.out, withWords(plain.out, c.delimiter)) << c.name;
        EXPECT_EQ(inWords.err, plain.err) << c.name;
        EXPECT_EQ(inWords.status, plain.status) << c.name;
        EXPECT_NE(plain.err.find("«abc» no es un importe."), std::string::npos) << c.name;
    }

    // Standard output that cannot be written is reported once, when its
    // first block is: after the messages of the lines up to the one that
    // filled it, before the others'.
    const std::vector<std::string> args{"--separador", ",", "--totales"};
    const Outcome plain = run(args, {.input = lines});
    const std::string expected = withWords(plain.out, '\t');
    long filled = 0;
    for (std::size_t end = 0; end <= 1 << 16; end = expected.find('\n', end) + 1)
        ++filled;
    std::vector<std::string> withEnLetra = args;
    withEnLetra.push_back("--en-letra");
    const Outcome full = run(withEnLetra, {.input = lines, .output = "/dev/full"});
    const std::size_t failed = full.err.find("cambix-convertir: no se pudo escribir el resultado");
    ASSERT_NE(failed, std::string::npos) << full.err;
    const std::size_t failedEnd = full.err.find('\n', failed) + 1;
    EXPECT_EQ(full.err.substr(0, failed) + full.err.substr(failedEnd), plain.err);
    const std::string before = full.err.substr(0, failed);
    const std::size_t lastBefore = before.rfind("línea ");
    ASSERT_NE(lastBefore, std::string::npos);
    EXPECT_LE(std::atol(before.c_str() + lastBefore + 7), filled);
    const std::size_t firstAfter = full.err.find("línea ", failedEnd);
    ASSERT_NE(firstAfter, std::string::npos);
    EXPECT_GT(std::atol(full.err.c_str() + firstAfter + 7), filled);
}

// --ipc: an amount of one month is worth the amount of another that INE's
// calculator gives, in the currency in force in each unless --de and --a
// say otherwise; the variation applied goes once to standard error.
struct IpcCase {
    std::vector<std::string> args;
    const char* input;
    const char* out;
    int status;
    const char* err; // a part of standard error; "" for none at all
};

void expectIpcCases(const IpcCase* begin, const IpcCase* end, const std::vector<std::string>& environment = {})
{
    for (const IpcCase* c = begin; c != end; ++c) {
        std::vector<std::string> args{"--separador", ","};
        args.insert(args.end(), c->args.begin(), c->args.end());
        std::string what;
        for (const std::string& arg : c->args)
            what += arg + " ";
        const Outcome r = run(args, {.input = c->input, .environment = environment});
        EXPECT_EQ(r.out, c->out) << what;
        EXPECT_EQ(r.status, c->status) << what << r.err;
        if (*c->err == '\0')
            EXPECT_EQ(r.err, "") << what;
        else
            EXPECT_NE(r.err.find(c->err), std::string::npos) << what << r.err;
    }
}

TEST(Ipc, InesPublishedAnswersInTheCurrencyInForce)
{
    const IpcCase cases[] = {
        {{"--ipc", "2001-05:2021-05", "--de", "EUR", "--a", "EUR", "1000"},
         "",
         "1446,00\n",
         0,
         "cambix-convertir: IPC general, de mayo de 2001 a mayo de 2021: 44,6 % (datos del INE que trae Cambix, "
         "hasta septiembre de 2026)\n"},
        // Pesetas of 1985 are euros of 2026: x 3,887, then / 166,386.
        {{"--ipc", "1985-01:2026-09", "1000"},
         "",
         "23,36\n",
         0,
         "IPC general, de enero de 1985 a septiembre de 2026: 288,7 %"},
        {{"--ipc", "1987-04:1997-04", "1000"}, "", "1625\n", 0, "de abril de 1987 a abril de 1997: 62,5 %"},
        {{"--ipc", "2002-08:2003-08", "100"}, "", "103,00\n", 0, "de agosto de 2002 a agosto de 2003: 3,0 %"},
        // Back in time, and euros of 2021 into the pesetas of 2001.
        {{"--ipc", "2021-05:2001-05", "--de", "EUR", "1446"}, "", "166491\n", 0, "2001: -30,8 %"},
        {{"--ipc", "2001-05:2021-05", "--a", "ESP", "1000"}, "", "1446\n", 0, "44,6 %"},
        {{"--ipc", "2001-05:2021-05", "--de", "EUR", "1000"}, "", "1446,00\n", 0, "44,6 %"},
        // Lines, each end kept, with the variation written once.
        {{"--ipc", "1985-01:2026-09"},
         "1000\n\n2000\r\nabc\n-1000\n",
         "23,36\n\n46,72\r\n\n-23,36\n",
         1,
         "288,7 % (datos del INE que trae Cambix, hasta septiembre de 2026)\ncambix-convertir: línea 4: «abc» no es un "
         "importe.\n"},
        {{"--ipc", "2001-05:2021-05", "--de", "EUR", "--a", "EUR", "--en-letra", "1000"},
         "",
         "1446,00\tmil cuatrocientos cuarenta y seis euros\n",
         0,
         "44,6 %"},
        // Words that name a currency are in it, as a unit beside a figure.
        {{"--ipc", "1985-01:2026-09", "--leer-letra", "MIL PESETAS", "DOS MIL EUROS", "MIL", "MIL FRANCOS"},
         "",
         "23,36\n7774,00\n23,36\n\n",
         1,
         "argumento 4: «MIL FRANCOS»: solo se pueden actualizar con el IPC pesetas y euros, no otras monedas."},
        {{"--ipc", "1985-01:2026-09", "--de", "ESP", "--leer-letra", "DOS MIL EUROS"},
         "",
         "\n",
         1,
         "argumento 1: «DOS MIL EUROS» está en EUR, y la moneda de origen es ESP."},
        {{"--ipc", "2001-05:2021-05", "--de", "EUR", "--a", "EUR", "--csv"},
         "Importe;Nota\n1000;a\n\"1.000,50\";b\nx;c\n",
         "Importe;Nota;Importe (EUR de 2021-05)\n1000;a;1446,00\n\"1.000,50\";b;1446,72\nx;c;\n",
         1,
         "línea 4: «x» no es un importe."},
    };
    expectIpcCases(std::begin(cases), std::end(cases));

    // The same under a Spanish locale, as the request for it was written.
    const Outcome r = run({"--ipc", "2001-05:2021-05", "--de", "EUR", "--a", "EUR", "1000"}, {.locale = "es_ES.UTF-8"});
    EXPECT_EQ(r.out, "1446,00\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// The unit beside a figure says its currency, as the plain conversion
// reads it; without one, the amount is in the currency in force in DESDE.
// --de fixes the currency, and a unit of another is refused, as without
// --ipc.
TEST(Ipc, TheUnitBesideTheFigureSaysItsCurrency)
{
    const IpcCase cases[] = {
        {{"--ipc", "2001-05:2021-05", "1.000 €", "€ 1.000", "1000 EUR", "1000", "1.000 ptas.", "Pts. 1000"},
         "",
         "1446,00\n1446,00\n1446,00\n8,69\n8,69\n8,69\n",
         0,
         "44,6 %"},
        // Euros of 1985, as books restated in euros write them, into pesetas of 2026.
        {{"--ipc", "1985-01:2026-09", "--a", "ESP", "1.000 €", "1000"}, "", "646742\n3887\n", 0, "288,7 %"},
        {{"--ipc", "1985-01:2026-09"},
         "1000 €\n-1.000 ptas.\n(1.000) €\n",
         "3887,00\n-23,36\n-3887,00\n",
         0,
         "288,7 %"},
        {{"--ipc", "1985-01:2026-09", "100 DEM", "100 FRF"},
         "",
         "\n\n",
         1,
         "argumento 1: «100 DEM»: solo se pueden actualizar con el IPC pesetas y euros, no DEM.\n"},
        {{"--ipc", "1985-01:2026-09", "--de", "ESP", "1.000 €"},
         "",
         "\n",
         1,
         "argumento 1: «1.000 €» está en EUR, y la moneda de origen es ESP."},
        {{"--ipc", "2001-05:2021-05", "--de", "EUR", "--a", "EUR", "1.000 ptas."},
         "",
         "\n",
         1,
         "«1.000 ptas.» está en ESP, y la moneda de origen es EUR."},
        // "último": the last month of the data, said once.
        {{"--ipc", "2002-08:último", "--de", "EUR", "100"},
         "",
         "174,90\n",
         0,
         "cambix-convertir: «último» es septiembre de 2026, el último mes de los datos.\n"
         "cambix-convertir: IPC general, de agosto de 2002 a septiembre de 2026: 74,9 % (datos del INE que trae "
         "Cambix, hasta septiembre de 2026)\n"},
        {{"--ipc", "2002-08:ULTIMO", "--de", "EUR", "100"}, "", "174,90\n", 0, "«ULTIMO» es septiembre de 2026"},
        {{"--ipc", "ÚLTIMO:2026-09", "--de", "EUR", "--a", "EUR", "100"},
         "",
         "100,00\n",
         0,
         "«ÚLTIMO» es septiembre de 2026, el último mes de los datos.\ncambix-convertir: IPC general, de septiembre "
         "de 2026 a septiembre de 2026: 0,0 %"},
    };
    expectIpcCases(std::begin(cases), std::end(cases));
}

// What --ipc cannot do is said before anything is read, with the months
// available; without --ipc, one currency on both sides is still refused.
TEST(Ipc, UsageErrorsNameTheMonthsAvailable)
{
    const IpcCase cases[] = {
        {{"--ipc", "2001-5:2021-05", "1"},
         "",
         "",
         2,
         "cambix-convertir: --ipc: «2001-5» no es un mes: escríbalo AAAA-MM, como 1987-04; los meses van de marzo "
         "de 1954 a septiembre de 2026.\nPruebe «cambix-convertir --ayuda».\n"},
        {{"--ipc", "1954-02:2021-05", "1"}, "", "", 2, "no hay IPC de febrero de 1954: los meses van de marzo de 1954"},
        {{"--ipc", "2001-05:2026-10", "1"}, "", "", 2, "no hay IPC de octubre de 2026"},
        {{"--ipc", "2001-05", "1"}, "", "", 2, "--ipc lleva dos meses, DESDE:HASTA"},
        {{"--ipc", ":2021-05", "1"}, "", "", 2, "a --ipc le falta el mes del importe"},
        {{"--ipc", "2001-05:", "1"}, "", "", 2, "a --ipc le falta el mes al que se actualiza"},
        {{"--ipc", "2001-05:2021-05", "--de", "DEM", "1"},
         "",
         "",
         2,
         "solo se pueden actualizar con el IPC pesetas y euros, no DEM."},
        {{"--ipc", "2001-05:2021-05", "--a", "FRF", "1"}, "", "", 2, "no FRF."},
        {{"--ipc", "2001-05:2021-05", "--cortado", "1"}, "", "", 2, "--cortado pide otro resultado"},
        {{"--ipc", "2001-05:2021-05", "--exacto", "1"}, "", "", 2, "--exacto pide otro resultado"},
        {{"--ipc", "2001-05:2021-05", "--tasa", "166", "1"}, "", "", 2, "--tasa no va con --ipc"},
        {{"--de", "EUR", "--a", "EUR", "1"}, "", "", 2, "la moneda de origen y la de destino son la misma (EUR)."},
        {{"--columna-mes", "2", "--csv"}, "", "", 2, "--columna-mes solo vale con --ipc :HASTA."},
        {{"--columna-mes", "1", "--ipc", ":2021-05", "1"}, "", "", 2, "--columna-mes solo vale con --csv."},
        {{"--datos-ipc", "x.csv", "1"}, "", "", 2, "--datos-ipc solo vale con --ipc."},
        {{"--csv", "--columna-mes", "Fecha", "--ipc", "2001-05:2021-05"},
         "",
         "",
         2,
         "dé solo el mes final, --ipc :2021-05."},
        {{"--csv", "--columna-mes", "2", "--columna", "2", "--ipc", ":2021-05"},
         "",
         "",
         2,
         "--columna-mes y --columna nombran la misma columna, la 2"},
        {{"--csv", "--columna-mes", "Importe", "--columna", "2", "--ipc", ":2021-05"},
         "Fecha;Importe\n1987-04;1\n",
         "",
         2,
         "--columna-mes y --columna nombran la misma columna, la 2"},
        {{"--csv", "--columna-mes", "Mes", "--ipc", ":2021-05"},
         "Importe;Fecha\n1;1987-04\n",
         "",
         2,
         "la cabecera no tiene ninguna columna «Mes». Sus columnas son: 1 «Importe», 2 «Fecha»."},
        {{"--csv", "--columna-mes", "3", "--ipc", ":2021-05"},
         "Importe;Fecha\n1;1987-04\n",
         "",
         2,
         "--columna-mes 3 no está en la cabecera, que tiene 2 columnas"},
        {{"--ipc", "2001-05:ultimo2", "1"}, "", "", 2, "«ultimo2» no es un mes"},
        // --columna-moneda: with --ipc and --csv, not with --de, in a column of its own.
        {{"--csv", "--columna-moneda", "2"}, "", "", 2, "--columna-moneda solo vale con --ipc."},
        {{"--columna-moneda", "2", "--ipc", "2001-05:2021-05", "1"},
         "",
         "",
         2,
         "--columna-moneda solo vale con --csv."},
        {{"--csv", "--columna-moneda", "2", "--ipc", "2001-05:2021-05", "--de", "EUR"},
         "",
         "",
         2,
         "--columna-moneda da la moneda de cada fila, y --de la de todas: no van juntos."},
        {{"--csv", "--columna-moneda", "1", "--ipc", "2001-05:2021-05"},
         "",
         "",
         2,
         "--columna-moneda y --columna nombran la misma columna, la 1: la moneda y el importe van en columnas "
         "distintas."},
        {{"--csv", "--columna-moneda", "3", "--columna-mes", "3", "--columna", "2", "--ipc", ":2021-05"},
         "",
         "",
         2,
         "--columna-moneda y --columna-mes nombran la misma columna, la 3: la moneda y el mes van en columnas "
         "distintas."},
        {{"--csv", "--columna-moneda", "Fecha", "--columna-mes", "1", "--columna", "2", "--ipc", ":2021-05"},
         "Fecha;Importe\n1987-04;1\n",
         "",
         2,
         "--columna-moneda y --columna-mes nombran la misma columna, la 1"},
        {{"--csv", "--columna-moneda", "Importe", "--columna", "2", "--ipc", "2001-05:2021-05"},
         "Moneda;Importe\nESP;1\n",
         "",
         2,
         "--columna-moneda y --columna nombran la misma columna, la 2"},
        {{"--csv", "--columna-moneda", "Divisa", "--ipc", "2001-05:2021-05"},
         "Importe;Moneda\n1;ESP\n",
         "",
         2,
         "la cabecera no tiene ninguna columna «Divisa». Sus columnas son: 1 «Importe», 2 «Moneda»."},
        {{"--csv", "--sin-cabecera", "--columna-moneda", "Moneda", "--ipc", "2001-05:2021-05"},
         "",
         "",
         2,
         "sin cabecera, la columna de la moneda se da por su número, no por su nombre («Moneda»)."},
    };
    expectIpcCases(std::begin(cases), std::end(cases));
}

// The totals of an update give the variation applied, and the total
// updated at once beside the sum of the lawful results.
TEST(Ipc, TotalsGiveTheVariationApplied)
{
    const IpcCase cases[] = {
        {{"--ipc", "1985-01:2026-09", "--totales", "1000", "2000,50", "abc"},
         "",
         "23,36\n46,73\n\n",
         1,
         "cambix-convertir: totales, de ESP a EUR, actualizados con el IPC\n"
         "  filas leídas                  3\n"
         "  actualizadas                  2\n"
         "  rechazadas                    1\n"
         "  sin importe                   0\n"
         "  en la moneda de su mes        2 en ESP (no dicen su moneda)\n"
         "  suma de los importes          3000,5 ESP\n"
         "  suma de los resultados        70,09 EUR\n"
         "  variación aplicada            IPC general, de enero de 1985 a septiembre de 2026: 288,7 %\n"
         "  total actualizado de una vez  70,10 EUR\n"
         "  diferencia                    -0,01 EUR (suma de los resultados menos total actualizado de una vez)\n"},
        // Each currency's amounts are summed apart, and each sum updated at
        // once; an amount of the months of both currencies that does not
        // say which is counted apart, to be checked.
        {{"--ipc", "2001-05:2021-05", "--totales", "1000", "1.000 €", "500,50 €", "1.000 ptas."},
         "",
         "8,69\n1446,00\n723,72\n8,69\n",
         0,
         "cambix-convertir: totales, de ESP y EUR a EUR, actualizados con el IPC\n"
         "  filas leídas                  4\n"
         "  actualizadas                  4\n"
         "  rechazadas                    0\n"
         "  sin importe                   0\n"
         "  en la moneda de su mes        ninguno (no dicen su moneda)\n"
         "  y de 1999-01 a 2002-02        1 en ESP, aparte: en esos meses corrían pesetas y euros; compruebe su "
         "moneda\n"
         "  suma de los importes          2000 ESP y 1500,50 EUR\n"
         "  suma de los resultados        2187,10 EUR\n"
         "  variación aplicada            IPC general, de mayo de 2001 a mayo de 2021: 44,6 %\n"
         "  total actualizado de una vez  2187,10 EUR\n"
         "  diferencia                    0,00 EUR (suma de los resultados menos total actualizado de una vez)\n"},
        // With --de, every amount states its currency.
        {{"--ipc", "2001-05:2021-05", "--de", "EUR", "--totales", "1000"},
         "",
         "1446,00\n",
         0,
         "  sin importe                   0\n"
         "  suma de los importes          1000,00 EUR\n"},
    };
    expectIpcCases(std::begin(cases), std::end(cases));
}

// A ledger: each row updated from its own month, read as Spanish ledgers
// write it; a row whose month cannot be read, or has no index, is refused
// with its line and keeps everything else; without --de, each amount is in
// the currency in force in its month. Each row's variation follows its
// updated amount.
TEST(Ledger, EachRowFromItsOwnMonth)
{
    const char* ledger = "Fecha;Concepto;Importe\n"
                         "1987-04;Alquiler;1000\n"
                         "04/1987;Luz;1000\n"
                         "4/1987;Agua;1000\n"
                         "15/04/1987;Gas;1000\n"
                         "abril de 1987;Teléfono;1000\n"
                         "abr-87;Comunidad;1000\n"
                         "13/1987;Mal escrito;500\n"
                         "2003-08;En euros;100\n"
                         ";Sin importe;\n"
                         "marzo 1950;Sin IPC;1\n"
                         "abr.-87;Abreviado;1000\n"
                         "15/04/1987 10:30;Con hora;1000\n"
                         "1987-04-15T00:00:00;ISO;1000\n"
                         "1987;Solo el año;1000\n"
                         "31882;Número de fecha;1000\n";
    const char* updated = "Fecha;Concepto;Importe;Importe (EUR de 2026-09);Variación IPC\n"
                          "1987-04;Alquiler;1000;19,92;231,4 %\n"
                          "04/1987;Luz;1000;19,92;231,4 %\n"
                          "4/1987;Agua;1000;19,92;231,4 %\n"
                          "15/04/1987;Gas;1000;19,92;231,4 %\n"
                          "abril de 1987;Teléfono;1000;19,92;231,4 %\n"
                          "abr-87;Comunidad;1000;19,92;231,4 %\n"
                          "13/1987;Mal escrito;500;;\n"
                          "2003-08;En euros;100;169,80;69,8 %\n"
                          ";Sin importe;;;\n"
                          "marzo 1950;Sin IPC;1;;\n"
                          "abr.-87;Abreviado;1000;19,92;231,4 %\n"
                          "15/04/1987 10:30;Con hora;1000;19,92;231,4 %\n"
                          "1987-04-15T00:00:00;ISO;1000;19,92;231,4 %\n"
                          "1987;Solo el año;1000;;\n"
                          "31882;Número de fecha;1000;;\n";
    const char* refusals =
        "cambix-convertir: línea 8: el mes: «13/1987» no es un mes: escríbalo como 1987-04, 04/1987, 15/04/1987, "
        "abril de 1987 o abr-87; los meses van de marzo de 1954 a septiembre de 2026.\n"
        "cambix-convertir: línea 11: el mes: no hay IPC de marzo de 1950: los meses van de marzo de 1954 a "
        "septiembre de 2026.\n"
        "cambix-convertir: línea 15: el mes: «1987» es un año, no un mes: escriba el mes, como 04/1987 o abril de "
        "1987.\n"
        "cambix-convertir: línea 16: el mes: «31882» parece el número con que una hoja de cálculo guarda una fecha, "
        "y no un mes: dé a la columna formato de fecha, como dd/mm/aaaa, y vuelva a exportarla.\n"
        "cambix-convertir: IPC general, del mes de cada fila a septiembre de 2026, en la columna «Variación IPC» "
        "(datos del INE que trae Cambix, hasta septiembre de 2026).\n";
    const std::vector<std::string> args{"--csv", "--ipc", ":2026-09", "--columna-mes", "Fecha", "--columna", "3"};
    std::vector<std::string> withTotals = args;
    withTotals.push_back("--totales");
    std::vector<std::string> toLatest = args;
    toLatest[2] = ":último";
    const IpcCase cases[] = {
        {args, ledger, updated, 1, refusals},
        {toLatest, ledger, updated, 1, "«último» es septiembre de 2026, el último mes de los datos.\n"},
        // Two-digit years: 54 to 99 are 19xx, 00 to 53 are 20xx; each row
        // as the same amount updated alone from 2002-08 and 1999-08.
        {{"--csv", "--ipc", ":2026-09", "--columna-mes", "1", "--columna", "2", "--de", "EUR", "--a", "EUR"},
         "Mes;Importe\nago-02;100\nago-99;100\n",
         "Mes;Importe;Importe (EUR de 2026-09);Variación IPC\nago-02;100;174,90;74,9 %\nago-99;100;193,70;93,7 %\n",
         0,
         "cambix-convertir: IPC general, del mes de cada fila a septiembre de 2026"},
        {{"--ipc", "2002-08:2026-09", "--de", "EUR", "--a", "EUR", "100"}, "", "174,90\n", 0, "74,9 %"},
        {{"--ipc", "1999-08:2026-09", "--de", "EUR", "--a", "EUR", "100"}, "", "193,70\n", 0, "93,7 %"},
        // --totales sums the updated amounts exactly, the amounts in each
        // currency, and counts those taken in the currency of their month.
        {withTotals, ledger, updated, 1,
         "cambix-convertir: totales, de ESP y EUR a EUR, actualizados con el IPC\n"
         "  filas leídas                  15\n"
         "  actualizadas                  10\n"
         "  rechazadas                    4\n"
         "  sin importe                   1\n"
         "  en la moneda de su mes        9 en ESP y 1 en EUR (no dicen su moneda)\n"
         "  suma de los importes          9000 ESP y 100,00 EUR\n"
         "  suma de los resultados        349,08 EUR\n"
         "  variación aplicada            la de cada fila, de su mes a septiembre de 2026\n"},
    };
    expectIpcCases(std::begin(cases), std::end(cases));
}

// The variation column is written as the amounts are: with the decimal
// separator in use, quoted when the delimiter is in it, empty on a refused
// row; before the words of --en-letra; and without a header, on every row.
TEST(Ledger, TheVariationFollowsTheUpdatedAmount)
{
    const IpcCase cases[] = {
        {{"--csv", "--ipc", ":1997-04", "--a", "EUR", "--columna-mes", "1", "--columna", "2", "--delimitador", ","},
         "Mes,Importe\n1987-04,1000\n1987-04,x\n",
         "Mes,Importe,Importe (EUR de 1997-04),Variación IPC\n1987-04,1000,\"9,77\",\"62,5 %\"\n1987-04,x,,\n",
         1,
         "línea 3: «x» no es un importe."},
        {{"--csv", "--ipc", ":1997-04", "--columna-mes", "1", "--columna", "2", "--en-letra"},
         "Mes;Importe\n1987-04;1000\n1987-04;\n",
         "Mes;Importe;Importe (ESP de 1997-04);Variación IPC;En letra (ESP de 1997-04)\n"
         "1987-04;1000;1625;62,5 %;mil seiscientas veinticinco pesetas\n1987-04;;;;\n",
         0,
         "del mes de cada fila a abril de 1997"},
        {{"--csv", "--sin-cabecera", "--ipc", ":1997-04", "--columna-mes", "1", "--columna", "2"},
         "1987-04;1000\n",
         "1987-04;1000;1625;62,5 %\n",
         0,
         "del mes de cada fila a abril de 1997"},
        // A row with more fields than the header is refused whole.
        {{"--csv", "--ipc", ":1997-04", "--columna-mes", "1", "--columna", "2"},
         "Mes;Importe\n1987-04;1;000\n",
         "Mes;Importe;Importe (ESP de 1997-04);Variación IPC\n1987-04;1;000;;\n",
         1,
         "la fila tiene 3 campos y la cabecera 2"},
        // Without --columna-mes the variation is one, on standard error.
        {{"--csv", "--ipc", "1987-04:1997-04"},
         "Importe\n1000\n",
         "Importe;Importe (ESP de 1997-04)\n1000;1625\n",
         0,
         "de abril de 1987 a abril de 1997: 62,5 %"},
    };
    expectIpcCases(std::begin(cases), std::end(cases));

    // With the point, as the amounts.
    const Outcome point =
        run({"--csv", "--separador", ".", "--ipc", ":1997-04", "--a", "EUR", "--columna-mes", "1", "--columna", "2"},
            {.input = "Mes,Importe\n1987-04,1000\n"});
    EXPECT_EQ(point.out, "Mes,Importe,Importe (EUR de 1997-04),Variación IPC\n1987-04,1000,9.77,62.5 %\n");
    EXPECT_EQ(point.status, 0) << point.err;
}

// --columna-moneda says each row's currency, written as ledgers write it;
// a unit beside the figure, with or without it, must agree. A row whose
// currency cannot be read, or is neither the peseta nor the euro, is
// refused with its line; a row without an amount is one whatever its
// currency cell says.
TEST(Ledger, ACurrencyColumnSaysEachRowsCurrency)
{
    const char* ledger = "Mes;Importe;Moneda\n"
                         "1987-04;1000;ESP\n"
                         "1987-04;1000;EUR\n"
                         "1987-04;1000;pesetas\n"
                         "1987-04;1000;Ptas.\n"
                         "1987-04;1000; pts. \n"
                         "1987-04;1000;PTS\n"
                         "1987-04;1000;euros\n"
                         "1987-04;1000;€\n"
                         "1987-04;1000 ptas.;ESP\n"
                         "1987-04;1000 €;eur\n"
                         "1987-04;1000 ptas.;EUR\n"
                         "1987-04;1000;\n"
                         "1987-04;1000;dólares\n"
                         "1987-04;1000;DEM\n"
                         "1987-04;;\n"
                         "13/1987;1000;ESP\n";
    const char* updated = "Mes;Importe;Moneda;Importe (EUR de 1997-04);Variación IPC\n"
                          "1987-04;1000;ESP;9,77;62,5 %\n"
                          "1987-04;1000;EUR;1625,00;62,5 %\n"
                          "1987-04;1000;pesetas;9,77;62,5 %\n"
                          "1987-04;1000;Ptas.;9,77;62,5 %\n"
                          "1987-04;1000; pts. ;9,77;62,5 %\n"
                          "1987-04;1000;PTS;9,77;62,5 %\n"
                          "1987-04;1000;euros;1625,00;62,5 %\n"
                          "1987-04;1000;€;1625,00;62,5 %\n"
                          "1987-04;1000 ptas.;ESP;9,77;62,5 %\n"
                          "1987-04;1000 €;eur;1625,00;62,5 %\n"
                          "1987-04;1000 ptas.;EUR;;\n"
                          "1987-04;1000;;;\n"
                          "1987-04;1000;dólares;;\n"
                          "1987-04;1000;DEM;;\n"
                          "1987-04;;;;\n"
                          "13/1987;1000;ESP;;\n";
    const IpcCase cases[] = {
        {{"--csv", "--ipc", ":1997-04", "--a", "EUR", "--columna-mes", "Mes", "--columna", "Importe",
          "--columna-moneda", "Moneda", "--totales"},
         ledger,
         updated,
         1,
         "cambix-convertir: línea 12: «1000 ptas.» está en ESP, y la columna de la moneda dice «EUR».\n"
         "cambix-convertir: línea 13: la celda de la moneda está vacía: escriba ESP, EUR, pesetas, ptas., pts., "
         "euros o €.\n"
         "cambix-convertir: línea 14: la moneda «dólares» no es una moneda: escriba ESP, EUR, pesetas, ptas., pts., "
         "euros o €.\n"
         "cambix-convertir: línea 15: la moneda «DEM»: solo se pueden actualizar con el IPC pesetas y euros, no "
         "DEM.\n"
         "cambix-convertir: línea 17: el mes: «13/1987» no es un mes"},
        // The totals: the currency of every row was stated, none taken by its month.
        {{"--csv", "--ipc", ":1997-04", "--a", "EUR", "--columna-mes", "1", "--columna", "2", "--columna-moneda", "3",
          "--totales"},
         ledger,
         updated,
         1,
         "(datos del INE que trae Cambix, hasta septiembre de 2026).\n"
         "cambix-convertir: totales, de ESP y EUR a EUR, actualizados con el IPC\n"
         "  filas leídas                  16\n"
         "  actualizadas                  10\n"
         "  rechazadas                    5\n"
         "  sin importe                   1\n"
         "  suma de los importes          6000 ESP y 4000,00 EUR\n"
         "  suma de los resultados        6558,62 EUR\n"
         "  variación aplicada            la de cada fila, de su mes a abril de 1997\n"},
        // With one DESDE too; and a Windows-1252 euro sign.
        {{"--csv", "--ipc", "1987-04:1997-04", "--a", "EUR", "--columna-moneda", "2", "--codificacion", "windows-1252"},
         "Importe;Moneda\n1000;\x80\n1000;ptas\n",
         "Importe;Moneda;Importe (EUR de 1997-04)\n1000;\x80;1625,00\n1000;ptas;9,77\n",
         0,
         "62,5 %"},
    };
    expectIpcCases(std::begin(cases), std::end(cases));
}

// Without --de or --columna-moneda, a unit says a row's currency and the
// others are in the currency in force in their month; the totals count
// those, and apart those of the months of both currencies, to be checked.
TEST(Ledger, TheTotalsCountTheRowsTakenInTheCurrencyOfTheirMonth)
{
    const std::vector<std::string> args{"--csv", "--columna-mes", "1", "--columna", "2", "--totales", "--ipc"};
    const auto with = [&](const char* range) {
        std::vector<std::string> all = args;
        all.push_back(range);
        return all;
    };
    const IpcCase cases[] = {
        {with(":2021-05"), "Mes;Importe\n2001-05;1000\n2001-05;1.000 €\n2001-05;1000 ptas.\n2001-05;\n",
         "Mes;Importe;Importe (EUR de 2021-05);Variación IPC\n2001-05;1000;8,69;44,6 %\n"
         "2001-05;1.000 €;1446,00;44,6 %\n2001-05;1000 ptas.;8,69;44,6 %\n2001-05;;;\n",
         0,
         "  sin importe                   1\n"
         "  en la moneda de su mes        ninguno (no dicen su moneda)\n"
         "  y de 1999-01 a 2002-02        1 en ESP, aparte: en esos meses corrían pesetas y euros; compruebe su "
         "moneda\n"
         "  suma de los importes          2000 ESP y 1000,00 EUR\n"},
        {with(":2026-09"), "Mes;Importe\n1985-01;1000\n1985-01;1000 €\n",
         "Mes;Importe;Importe (EUR de 2026-09);Variación IPC\n1985-01;1000;23,36;288,7 %\n1985-01;1000 €;3887,00;288,7 "
         "%\n",
         0,
         "  sin importe                   0\n"
         "  en la moneda de su mes        1 en ESP (no dicen su moneda)\n"
         "  suma de los importes          1000 ESP y 1000,00 EUR\n"},
        {with(":2003-08"), "Mes;Importe\n2002-08;100\n2002-08;10.000 ptas.\n",
         "Mes;Importe;Importe (EUR de 2003-08);Variación IPC\n2002-08;100;103,00;3,0 %\n2002-08;10.000 ptas.;61,90;"
         "3,0 %\n",
         0,
         "  en la moneda de su mes        1 en EUR (no dicen su moneda)\n"
         "  suma de los importes          10000 ESP y 100,00 EUR\n"},
    };
    expectIpcCases(std::begin(cases), std::end(cases));
}

// Newer figures than those shipped: --datos-ipc's file, or the one in the
// user's data folder, in our CSV or INE's two downloads. A file refused is
// refused whole, with its name and line, before anything is converted.
TEST(IpcData, NewerMonthsFromAFileOrTheUserDataFolder)
{
    const std::string fixtures = CAMBIX_FIXTURES "/../price_index/fixtures";
    const std::string ours = temporaryFile("mes,indice_base2025\n2026-09,104.978\n2026-10,105.321\n");
    const std::string contradicting = temporaryFile("mes,indice_base2025\n2026-09,104.979\n2026-10,105.321\n");
    const char* october = "IPC general, de septiembre de 2026 a octubre de 2026: 0,3 %";
    const std::string ourSource =
        "0,3 % (datos del INE que trae Cambix hasta septiembre de 2026, y de " + ours + " hasta octubre de 2026)\n";
    const IpcCase cases[] = {
        {{"--ipc", "2026-09:2026-10", "--datos-ipc", ours, "100"}, "", "100,30\n", 0, october},
        // The variation line says whose figures it used.
        {{"--ipc", "2026-09:2026-10", "--datos-ipc", ours, "100"}, "", "100,30\n", 0, ourSource.c_str()},
        {{"--ipc", "2026-09:2026-10", "--datos-ipc", fixtures + "/ine_tabla.csv", "100"}, "", "100,30\n", 0, october},
        {{"--ipc", "2026-09:2026-10", "--datos-ipc", fixtures + "/ine_datos_serie.json", "100"},
         "",
         "100,30\n",
         0,
         october},
        {{"--ipc", "2026-09:2026-10", "--datos-ipc", contradicting, "100"},
         "",
         "",
         2,
         ": línea 2: el índice de septiembre de 2026 es 104,979 en el fichero y 104,978 en los datos del INE que "
         "trae Cambix.\n"},
        {{"--ipc", "2026-09:2026-10", "--datos-ipc", "/nonexistent/ipc.csv", "100"},
         "",
         "",
         2,
         "el fichero de IPC /nonexistent/ipc.csv no se puede leer"},
        // Without a file, October 2026 is not in the data.
        {{"--ipc", "2026-09:2026-10", "100"}, "", "", 2, "no hay IPC de octubre de 2026"},
    };
    expectIpcCases(std::begin(cases), std::end(cases));

    char folder[] = "/tmp/cambix-convertir-data-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string cambix = std::string(folder) + "/Cambix";
    ASSERT_EQ(::mkdir(cambix.c_str(), 0700), 0);
    const std::string userFile = cambix + "/ipc.csv";
    for (const auto& [contents, result] :
         {std::pair{readFile(ours), IpcCase{{"--ipc", "2026-09:2026-10", "100"}, "", "100,30\n", 0, october}},
          std::pair{readFile(contradicting),
                    IpcCase{{"--ipc", "2026-09:2026-10", "100"}, "", "", 2, "/Cambix/ipc.csv: línea 2: el índice"}}}) {
        std::ofstream(userFile, std::ios::binary) << contents;
        expectIpcCases(&result, &result + 1, {"XDG_DATA_HOME=" + std::string(folder)});
    }
    // --ayuda says up to which month the data go and where they come from.
    std::ofstream(userFile, std::ios::binary) << readFile(ours);
    const Outcome help = run({"--ayuda"}, {.environment = {"XDG_DATA_HOME=" + std::string(folder)}});
    EXPECT_NE(help.out.find("  IPC: de marzo de 1954 a octubre de 2026\n"
                            "       datos: los del INE que trae Cambix hasta septiembre de 2026, y después\n"
                            "       los de "
                            + userFile + "\n"),
              std::string::npos)
        << help.out;
    const Outcome shipped = run({"--ayuda"});
    EXPECT_NE(shipped.out.find("  IPC: de marzo de 1954 a septiembre de 2026\n"
                               "       datos: los del INE que trae Cambix\n"
                               "       «Elaboración propia con datos extraídos del sitio web del INE: www.ine.es»,\n"
                               "       con el índice de septiembre de 2026 como último\n"),
              std::string::npos)
        << shipped.out;
    for (const std::string& path : {ours, contradicting, userFile, cambix, std::string(folder)})
        ::remove(path.c_str());
}

// A pipe, as `<(...)` gives one: the program reads it as /dev/fd/N, which
// it inherits, while a child fills it with `piece`, `times` times or, with
// 0, until it is killed.
class Pipe {
public:
    Pipe(std::string piece, int times)
    {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        writer_ = ::fork();
        if (writer_ == 0) {
            ::close(ends[0]);
            for (int k = 0; times == 0 || k < times; ++k)
                for (std::size_t at = 0; at < piece.size();) {
                    const ssize_t n = ::write(ends[1], piece.data() + at, piece.size() - at);
                    if (n < 0)
                        ::_exit(0);
                    at += std::size_t(n);
                }
            ::_exit(0);
        }
        ::close(ends[1]);
        reader_ = ends[0];
    }
    ~Pipe()
    {
        ::close(reader_);
        ::kill(writer_, SIGKILL);
        ::waitpid(writer_, nullptr, 0);
    }
    std::string path() const { return "/dev/fd/" + std::to_string(reader_); }

private:
    int reader_ = -1;
    pid_t writer_ = -1;
};

// At most 4 MiB of a data file are read, whatever the file system says of
// its size: a device, a pipe or standard input that never ends is refused
// once 4 MiB have come, and read in pieces, never whole.
TEST(IpcData, NoMoreThanFourMebibytesAreRead)
{
    const std::string ours = "mes,indice_base2025\n2026-09,104.978\n2026-10,105.321\n";
    // Blank lines are skipped: a data file of exactly 4 MiB, and one byte more.
    const std::string padded = ours + std::string((std::size_t(4) << 20) - ours.size(), '\n');
    const std::string exactly = temporaryFile(padded);
    const std::string over = temporaryFile(padded + "\n");
    const char* tooLarge = "pasa de 4 MiB: no es un fichero de IPC.";
    struct Case {
        const char* what;
        std::string file;      // --datos-ipc's; "-" for /dev/stdin, from the pipe
        const char* pipePiece; // what the pipe gives, if any
        int pipeTimes;         // 0: without end
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"/dev/zero", "/dev/zero", nullptr, 0, 2, "", tooLarge},
        {"a pipe without end", "", "2026-10,105.321\n", 0, 2, "", tooLarge},
        {"standard input, a pipe without end", "-", "2026-10,105.321\n", 0, 2, "", tooLarge},
        {"a pipe of a data file", "", ours.c_str(), 1, 0, "100,30\n", "0,3 %"},
        {"standard input, a pipe of a data file", "-", ours.c_str(), 1, 0, "100,30\n", "0,3 %"},
        {"a file of 4 MiB", exactly, nullptr, 0, 0, "100,30\n", "0,3 %"},
        {"a file of 4 MiB and a byte", over, nullptr, 0, 2, "", tooLarge},
    };
    for (const Case& c : cases) {
        std::optional<Pipe> pipe;
        if (c.pipePiece)
            pipe.emplace(c.pipePiece, c.pipeTimes);
        const std::string file = c.file == "-" ? "/dev/stdin" : c.file.empty() ? pipe->path() : c.file;
        const std::string input = pipe ? pipe->path() : std::string();
        const Outcome r = run({"--ipc", "2026-09:2026-10", "--datos-ipc", file, "100"},
                              {.inputPath = c.file == "-" ? input.c_str() : nullptr});
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
        expectErr(r, c.err, c.what);
    }
    ::unlink(exactly.c_str());
    ::unlink(over.c_str());
}

// A file in the user's data folder that cannot be used is set aside, as the
// windows do: one line on standard error says so and why, and the shipped
// figures are used, the results the same as without the file. A month only
// that file would give is refused with the same reason. --datos-ipc's file,
// named on purpose, stays a usage error.
TEST(IpcData, ARefusedFileInTheUserDataFolderIsSetAside)
{
    char folder[] = "/tmp/cambix-convertir-data-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string cambix = std::string(folder) + "/Cambix";
    ASSERT_EQ(::mkdir(cambix.c_str(), 0700), 0);
    const std::string userFile = cambix + "/ipc.csv";
    // Cut while it was written: November's 105.9 became 10.
    std::ofstream(userFile, std::ios::binary) << "mes,indice_base2025\n2026-09,104.978\n2026-10,105.321\n2026-11,10\n";
    const std::string reason = "línea 4: de octubre a noviembre de 2026 el índice pasa de 105,321 a 10, un -90,5 %: el "
                               "IPC del INE no cambia más de un 5 % en un mes (desde 2002, un 3,0 % como mucho), y "
                               "esto parece un fichero cortado o una errata";
    const std::string setAside = "cambix-convertir: no se usa el fichero de IPC " + userFile + ": " + reason
                                 + "; se usan los datos del INE que trae Cambix, hasta septiembre de 2026.\n";
    const std::string monthRefused = "no hay IPC de octubre de 2026: los meses van de marzo de 1954 a septiembre de "
                                     "2026. No se usa el fichero de IPC "
                                     + userFile + ": " + reason + ".\n";
    const std::vector<std::string> ledger{"--csv", "--ipc", ":2026-09", "--columna-mes", "1", "--columna", "2"};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* input;
        int status;
        std::string out;
        std::string err; // the whole of it, or with `errPart` a part
        bool errPart;
    } cases[] = {
        {"an update the shipped figures give",
         {"--ipc", "2001-05:2021-05", "--de", "EUR", "--a", "EUR", "1000"},
         "",
         0,
         "1446,00\n",
         setAside
             + "cambix-convertir: IPC general, de mayo de 2001 a mayo de 2021: 44,6 % (datos del INE que trae Cambix, "
               "hasta septiembre de 2026)\n",
         false},
        {"a ledger with a month only the file gives", ledger, "Mes;Importe\n2026-10;100\n04/1987;1000\n", 1,
         "Mes;Importe;Importe (EUR de 2026-09);Variación IPC\n2026-10;100;;\n04/1987;1000;19,92;231,4 %\n",
         setAside + "cambix-convertir: línea 2: el mes: " + monthRefused
             + "cambix-convertir: IPC general, del mes de cada fila a septiembre de 2026, en la columna «Variación "
               "IPC» (datos del INE que trae Cambix, hasta septiembre de 2026).\n",
         false},
        {"--ipc to a month only the file gives",
         {"--ipc", "2026-09:2026-10", "100"},
         "",
         2,
         "",
         "cambix-convertir: --ipc: " + monthRefused,
         true},
        {"the same file named with --datos-ipc",
         {"--ipc", "2001-05:2021-05", "--de", "EUR", "--a", "EUR", "--datos-ipc", userFile, "1000"},
         "",
         2,
         "",
         "cambix-convertir: " + userFile + ": " + reason + ".\n",
         true},
    };
    const std::vector<std::string> environment{"XDG_DATA_HOME=" + std::string(folder)};
    for (const Case& c : cases) {
        std::vector<std::string> args{"--separador", ","};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args, {.input = c.input, .environment = environment});
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
        if (c.errPart)
            EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err;
        else
            EXPECT_EQ(r.err, c.err) << c.what;
        // Standard output is what the shipped figures give without the file.
        EXPECT_EQ(run(args, {.input = c.input}).out, c.out) << c.what;
    }
    // --ayuda says which file is not used, and why.
    const Outcome help = run({"--ayuda"}, {.environment = environment});
    EXPECT_NE(help.out.find("  IPC: de marzo de 1954 a septiembre de 2026\n"
                            "       datos: los del INE que trae Cambix; no se usa "
                            + userFile + ":\n       " + reason + ".\n"),
              std::string::npos)
        << help.out;
    for (const std::string& path : {userFile, cambix, std::string(folder)})
        ::remove(path.c_str());
}

// --anual: a document's amount updated year by year, one CSV row per
// update, as the library answers it; the defaults taken and the source on
// standard error. Each case names its separator: a Windows locale has one.
struct AnnualCase {
    const char* tag;
    std::vector<std::string> args;
    const char* input;
    const char* out;
    int status;
    std::vector<const char*> err; // parts of standard error, in order; none: no part is checked
};

constexpr const char* kStepHeader = "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n";

void expectAnnualCases(const AnnualCase* begin, const AnnualCase* end)
{
    for (const AnnualCase* c = begin; c != end; ++c) {
        const Outcome r = run(c->args, {.input = c->input});
        EXPECT_EQ(r.out, c->out) << c->tag;
        EXPECT_EQ(r.status, c->status) << c->tag << ": " << r.err;
        std::size_t at = 0;
        for (const char* part : c->err) {
            const std::size_t found = r.err.find(part, at);
            EXPECT_NE(found, std::string::npos) << c->tag << ": «" << part << "» in\n" << r.err;
            at = found == std::string::npos ? at : found + std::strlen(part);
        }
    }
}

// The library's published examples through the program: INE's annual
// rates (tests/price_index/fixtures/ine_variaciones.csv, data/ipc/README.md)
// and the IRAV's worked examples (data/irav/README.md). The amounts after
// the first year are those rates applied and rounded to the cent by hand.
TEST(Annual, PublishedExamplesYearByYear)
{
    const AnnualCase cases[] = {
        // INE: August 2002 to August 2003, 3,0 %: 1.000 € are 1.030,00 €.
        {"ine-2002-08",
         {"--separador", ",", "--anual", "2002-10:2003-10", "--referencia", "2002-08", "--de", "EUR", "1000"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2003-10;2002-08;2003-08;3,0;;3,0;1000,00;1030,00;EUR\n",
         0,
         {"cambix-convertir: Elaboración propia con datos extraídos del sitio web del INE: www.ine.es. Índice más "
          "reciente de los datos: septiembre de 2026.\n"}},
        // INE's December-on-December rates of 2003, 2004 and 2005: 2,6; 3,2; 3,7.
        {"ine-december-chain",
         {"--separador", ",", "--anual", "2003-02:2006-02", "--referencia", "2002-12", "1000 €"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2004-02;2002-12;2003-12;2,6;;2,6;1000,00;1026,00;EUR\n"
         "2005-02;2003-12;2004-12;3,2;;3,2;1026,00;1058,83;EUR\n"
         "2006-02;2004-12;2005-12;3,7;;3,7;1058,83;1098,01;EUR\n",
         0,
         {}},
        // INE's April 2015 (-0,6 %) and April 2016 (-1,1 %) lower the
        // amount, unless the document says "solo al alza".
        {"ine-negative",
         {"--separador", ",", "--anual", "2014-06:2016-06", "--de", "EUR", "1000"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2015-06;2014-04;2015-04;-0,6;;-0,6;1000,00;994,00;EUR\n"
         "2016-06;2015-04;2016-04;-1,1;;-1,1;994,00;983,07;EUR\n",
         0,
         {"cambix-convertir: Mes de referencia: abril de 2014 (dos meses antes del primer mes: el último IPC "
          "publicado al empezar).\n"}},
        {"ine-negative-solo-al-alza",
         {"--separador", ",", "--anual", "2014-06:2016-06", "--de", "EUR", "--solo-al-alza", "1000"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2015-06;2014-04;2015-04;-0,6;;0,0;1000,00;1000,00;EUR\n"
         "2016-06;2015-04;2016-04;-1,1;;0,0;1000,00;1000,00;EUR\n",
         0,
         {}},
        // The point as the decimal separator: the comma delimits, and a
        // cap's name, which keeps its comma, is quoted.
        {"ine-2002-08-point",
         {"--separador", ".", "--anual", "2002-10:2003-10", "--referencia", "2002-08", "--de", "EUR", "1000"},
         "",
         "Efecto,Desde,Hasta,Variación,Límite,Aplicada,Anterior,Nuevo,Moneda\n"
         "2003-10,2002-08,2003-08,3.0,,3.0,1000.00,1030.00,EUR\n",
         0,
         {}},
        // The IRAV's worked examples: a housing lease signed after 26 May
        // 2023, each update capped by the IRAV of the later month compared.
        {"irav-2024-11",
         {"--separador", ",", "--anual", "2024-01:2025-01", "--referencia", "2023-11", "--documento", "vivienda",
          "--firmado", "2023-12-01", "1.000,00"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2025-01;2023-11;2024-11;2,4;IRAV 2,20 %;2,20;1000,00;1022,00;EUR\n",
         0,
         {"Arrendador gran tenedor: no (por defecto).\n", "Actualización pactada por las partes: no (por defecto).\n",
          "IRAV (serie IRAV1 del INE, Resolución de 18-12-2024, BOE-A-2024-26685): el más reciente de los datos es "
          "el de septiembre de 2026."}},
        {"irav-2024-12",
         {"--separador", ",", "--anual", "2024-02:2025-02", "--referencia", "2023-12", "--documento", "vivienda",
          "--firmado", "2023-12-01", "1.000,00"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2025-02;2023-12;2024-12;2,8;IRAV 2,28 %;2,28;1000,00;1022,80;EUR\n",
         0,
         {}},
        {"irav-2026-05",
         {"--separador", ",", "--anual", "2025-07:2026-07", "--referencia", "2025-05", "--documento", "vivienda",
          "--firmado", "2023-12-01", "950,00"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2026-07;2025-05;2026-05;3,2;IRAV 2,48 %;2,48;950,00;973,56;EUR\n",
         0,
         {}},
        {"irav-2024-11-point",
         {"--separador", ".", "--anual", "2024-01:2025-01", "--referencia", "2023-11", "--documento", "vivienda",
          "--firmado", "2023-12-01", "1000"},
         "",
         "Efecto,Desde,Hasta,Variación,Límite,Aplicada,Anterior,Nuevo,Moneda\n"
         "2025-01,2023-11,2024-11,2.4,\"IRAV 2,20 %\",2.20,1000.00,1022.00,EUR\n",
         0,
         {}},
        // INE's February 2022 rate, 7,6 %, capped at the IGC's 2 % (RDL
        // 6/2022, art. 46) without agreement; the other answer is said.
        {"igc-2022-04",
         {"--separador", ",", "--anual", "2021-04:2022-04", "--documento", "vivienda", "--firmado", "2020-01-15",
          "1000"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2022-04;2021-02;2022-02;7,6;IGC 2 %;2,0;1000,00;1020,00;EUR\n",
         0,
         {"cambix-convertir: 2022-04: Si las partes hubieran pactado la actualización: sin límite legal.\n"}},
        {"igc-2022-04-agreed",
         {"--separador", ",", "--anual", "2021-04:2022-04", "--documento", "vivienda", "--firmado", "2020-01-15",
          "--pactado", "1000"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2022-04;2021-02;2022-02;7,6;;7,6;1000,00;1076,00;EUR\n",
         0,
         {}},
        // Pesetas across 2002: 50.000 pesetas are 300,51 € on 1 January 2002
        // (Ley 46/1998, at 166,386), and INE's April 2002 rate, 3,6 %,
        // updates the euros in June.
        {"pesetas-through-2002",
         {"--separador", ",", "--anual", "2001-06:2002-06", "--referencia", "2001-04", "50.000"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2002-01;;;;;;50000;300,51;ESP → EUR\n"
         "2002-06;2001-04;2002-04;3,6;;3,6;300,51;311,33;EUR\n",
         0,
         {}},
        // 166.386 pesetas are 1.000,00 €; an update of 1 January 2002 applies
        // to the euros. INE's November 2001 rate is not among the fixtures:
        // 2,7 % is the program's own, from the base-1992 figures.
        {"pesetas-update-on-the-change-over-day",
         {"--separador", ",", "--anual", "2001-01:2002-01", "166.386 ptas."},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2002-01;;;;;;166386;1000,00;ESP → EUR\n"
         "2002-01;2000-11;2001-11;2,7;;2,7;1000,00;1027,00;EUR\n",
         0,
         {"Mes de referencia: noviembre de 2000"}},
        // "último": the latest month of the data, as the library says.
        {"latest",
         {"--separador", ",", "--anual", "2025-10:último", "--referencia", "2024-09", "--de", "EUR", "100"},
         "",
         "Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n",
         0,
         {"cambix-convertir: Hasta: septiembre de 2026 (el último mes con datos del IPC).\n"}},
    };
    expectAnnualCases(std::begin(cases), std::end(cases));
}

// With payments, one row per month owed instead of the updates; the totals
// per year and overall and the sentence on art. 1966 CC on standard error.
// No published figure: INE's November 2019 (+0,4 %) and November 2020
// (-0,8 %) rates applied by hand, 300,00 -> 301,20 -> 298,79.
TEST(Annual, WhatIsOwedMonthByMonth)
{
    const std::string payments = std::string(CAMBIX_FIXTURES) + "/../annual_update/fixtures/pagos.csv";
    const std::string semicolons = temporaryFile("Mes;Importe\r\n2020-11;300\r\n12/2020;300,00 €\r\n");
    const std::string badMonth = temporaryFile("mes,importe\n2020-11,300\n2021-13,300\n");
    const std::string badCount = temporaryFile("mes;importe\n2020-11;300;x\n");
    const std::string noHeader = temporaryFile("2020-11 300\n");
    const AnnualCase cases[] = {
        {"payments-file",
         {"--separador", ",", "--anual", "2019-01:2021-03", "--documento", "pension", "--de", "EUR", "--pagos",
          payments, "--debido-desde", "2020-11", "300,00"},
         "",
         "Mes;Debido;Pagado;Diferencia;Moneda\n"
         "2020-11;301,20;300,00;1,20;EUR\n"
         "2020-12;301,20;300,00;1,20;EUR\n"
         "2021-01;298,79;300,00;-1,21;EUR\n"
         "2021-02;298,79;0,00;298,79;EUR\n"
         "2021-03;298,79;400,00;-101,21;EUR\n",
         0,
         {"cambix-convertir: Año;Debido;Pagado;Diferencia;Moneda\n"
          "cambix-convertir: 2020;602,40;600,00;2,40;EUR\n"
          "cambix-convertir: 2021;896,37;700,00;196,37;EUR\n"
          "cambix-convertir: Total;1498,77;1300,00;198,77;EUR\n"
          "cambix-convertir: Diferencia debida de noviembre de 2020 a marzo de 2021: 198,77 EUR.\n"
          "cambix-convertir: Las acciones para reclamar pagos periódicos, como rentas y pensiones, prescriben a los "
          "cinco años (art. 1966 del Código Civil)"}},
        {"payments-file-semicolons-and-ledger-months",
         {"--separador", ",", "--anual", "2019-01:2020-12", "--pagos", semicolons, "--debido-desde", "2020-11",
          "300,00"},
         "",
         "Mes;Debido;Pagado;Diferencia;Moneda\n"
         "2020-11;301,20;300,00;1,20;EUR\n"
         "2020-12;301,20;300,00;1,20;EUR\n",
         0,
         {"Total;602,40;600,00;2,40;EUR\n"}},
        // 100.000 pesetas paid every month through the change-over: from
        // January 2002 they are 601,01 € (the lawful conversion).
        {"paid-pesetas-through-2002",
         {"--separador", ",", "--anual", "2001-06:2002-02", "--pagado", "100.000 ptas.", "--debido-desde", "2001-11",
          "100.000"},
         "",
         "Mes;Debido;Pagado;Diferencia;Moneda\n"
         "2001-11;100000;100000;0;ESP\n"
         "2001-12;100000;100000;0;ESP\n"
         "2002-01;601,01;601,01;0,00;EUR\n"
         "2002-02;601,01;601,01;0,00;EUR\n",
         0,
         {"cambix-convertir: 2001;200000;200000;0;ESP\n", "cambix-convertir: 2002;1202,02;1202,02;0,00;EUR\n",
          "cambix-convertir: Total;200000;200000;0;ESP\n", "cambix-convertir: Total;1202,02;1202,02;0,00;EUR\n",
          ": 0,00 EUR.\n"}},
        // A payments' file with an error is refused whole, with its line.
        {"payments-month-refused",
         {"--separador", ",", "--anual", "2019-01:2021-03", "--pagos", badMonth, "300"},
         "",
         "",
         2,
         {(": línea 3: «2021-13» no es un mes: escríbalo como 1987-04"), "Pruebe «cambix-convertir --ayuda»."}},
        {"payments-fields-refused",
         {"--separador", ",", "--anual", "2019-01:2021-03", "--pagos", badCount, "300"},
         "",
         "",
         2,
         {": línea 2: la fila tiene 3 campos, y son dos: el mes y el importe."}},
        {"payments-header-refused",
         {"--separador", ",", "--anual", "2019-01:2021-03", "--pagos", noHeader, "300"},
         "",
         "",
         2,
         {": línea 1: la cabecera ha de tener dos columnas"}},
        {"payments-outside",
         {"--separador", ",", "--anual", "2019-01:2020-06", "--pagos", payments, "300"},
         "",
         "",
         2,
         {"hay un pago de noviembre de 2020, fuera de los meses debidos, de enero de 2019 a junio de 2020."}},
        {"paid-not-an-amount",
         {"--separador", ",", "--anual", "2019-01:2020-06", "--pagado", "mil", "300"},
         "",
         "",
         2,
         {"cambix-convertir: el importe pagado, «mil»: no es un importe.\n"}},
    };
    expectAnnualCases(std::begin(cases), std::end(cases));
    for (const std::string& path : {semicolons, badMonth, badCount, noHeader})
        ::unlink(path.c_str());
}

// What --anual cannot do is a usage error, said before anything is
// written, in the library's words where the computation refuses it; an
// amount that is no amount is input refused.
TEST(Annual, RefusalsWithTheirMessages)
{
    const AnnualCase cases[] = {
        {"stop-past-the-data",
         {"--separador", ",", "--anual", "2020-12:2026-12", "1000"},
         "",
         "",
         2,
         {"cambix-convertir: la actualización de diciembre de 2026 necesita el IPC de octubre de 2026, y los datos "
          "llegan a septiembre de 2026: pare antes de diciembre de 2026.\nPruebe «cambix-convertir --ayuda».\n"}},
        {"reference-after-start",
         {"--separador", ",", "--anual", "2020-01:2021-01", "--referencia", "2020-02", "1000"},
         "",
         "",
         2,
         {"el mes de referencia, febrero de 2020, es posterior al primer mes del documento, enero de 2020"}},
        {"housing-without-date",
         {"--separador", ",", "--anual", "2020-01:2021-01", "--documento", "vivienda", "1000"},
         "",
         "",
         2,
         {"falta la fecha de firma del arrendamiento de vivienda: de ella dependen los límites legales."}},
        {"housing-terms-for-a-pension",
         {"--separador", ",", "--anual", "2020-01:2021-01", "--documento", "pensión", "--pactado", "1000"},
         "",
         "",
         2,
         {"no en un documento de tipo «pensión»."}},
        {"with-ipc",
         {"--separador", ",", "--anual", "2020-01:2021-01", "--ipc", "2001-05:2021-05", "1000"},
         "",
         "",
         2,
         {"--anual y --ipc no van juntos: elija uno."}},
        {"with-a",
         {"--separador", ",", "--anual", "2020-01:2021-01", "--a", "ESP", "1"},
         "",
         "",
         2,
         {"--a no va con --anual."}},
        {"with-en-letra",
         {"--separador", ",", "--anual", "2020-01:2021-01", "--en-letra", "1"},
         "",
         "",
         2,
         {"--en-letra no va con --anual."}},
        {"marks", {"--separador", ",", "--anual", "2020-01:2021-01", "--de", "DEM", "1"}, "", "", 2, {"no en DEM."}},
        {"month-malformed",
         {"--separador", ",", "--anual", "2020-1:2021-01", "1"},
         "",
         "",
         2,
         {"--anual: «2020-1» no es un mes: escríbalo AAAA-MM, como 1987-04"}},
        {"one-month", {"--separador", ",", "--anual", "2020-01", "1"}, "", "", 2, {"--anual lleva dos meses"}},
        {"no-stop", {"--separador", ",", "--anual", "2020-01:", "1"}, "", "", 2, {"a --anual le falta el último mes"}},
        {"two-amounts",
         {"--separador", ",", "--anual", "2020-01:2021-01", "1", "2"},
         "",
         "",
         2,
         {"--anual actualiza el importe de un documento"}},
        {"document-kind",
         {"--separador", ",", "--anual", "2020-01:2021-01", "--documento", "casa", "1"},
         "",
         "",
         2,
         {"--documento es vivienda, local, pension u otro, no «casa»."}},
        {"signed-on-a-day-that-does-not-exist",
         {"--separador", ",", "--anual", "2020-01:2021-01", "--documento", "vivienda", "--firmado", "2023-02-29", "1"},
         "",
         "",
         2,
         {"no «2023-02-29»."}},
        {"reference-without-annual",
         {"--separador", ",", "--referencia", "2020-01", "1"},
         "",
         "",
         2,
         {"--referencia solo vale con --anual."}},
        {"start-column-without-csv",
         {"--separador", ",", "--anual", ":2021-01", "--columna-inicio", "2", "1"},
         "",
         "",
         2,
         {"--columna-inicio solo vale con --csv."}},
        {"paid-with-csv",
         {"--separador", ",", "--csv", "--anual", "2020-01:2021-01", "--pagado", "1"},
         "Importe\n1\n",
         "",
         2,
         {"--pagado no va con --csv"}},
        {"amount-refused",
         {"--separador", ",", "--anual", "2020-01:2021-01", "mil"},
         "",
         "",
         1,
         {"cambix-convertir: argumento 1: «mil»: no es un importe.\n"}},
        {"euros-in-1995",
         {"--separador", ",", "--anual", "1995-06:1996-06", "1.000 €"},
         "",
         "",
         1,
         {"argumento 1: un documento de junio de 1995 no puede estar en euros"}},
    };
    expectAnnualCases(std::begin(cases), std::end(cases));
}

// With --csv, every row is a document: its amount, first month and
// reference month in the columns named; every row of the table starts with
// the document's line. A row that cannot be updated is refused with its
// line, and the others go on; each default is said once.
TEST(Annual, ManyDocumentsFromACsv)
{
    const AnnualCase cases[] = {
        {"documents",
         {"--separador", ",", "--csv", "--anual", ":2006-02", "--columna", "Renta", "--columna-inicio", "Desde",
          "--columna-referencia", "Índice", "--de", "EUR"},
         "Contrato;Renta;Desde;Índice\n"
         "A;1000;2003-02;2002-12\n"
         "B;\"1.000,00\";oct-02;\n"
         "C;mil;2003-02;\n"
         "D;1000;2003-13;\n"
         "E;1000;2003-02\n"
         "\n"
         "F;1000;2003-02;2003-03\n",
         "Línea;Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2;2004-02;2002-12;2003-12;2,6;;2,6;1000,00;1026,00;EUR\n"
         "2;2005-02;2003-12;2004-12;3,2;;3,2;1026,00;1058,83;EUR\n"
         "2;2006-02;2004-12;2005-12;3,7;;3,7;1058,83;1098,01;EUR\n"
         "3;2003-10;2002-08;2003-08;3,0;;3,0;1000,00;1030,00;EUR\n"
         "3;2004-10;2003-08;2004-08;3,3;;3,3;1030,00;1063,99;EUR\n"
         "3;2005-10;2004-08;2005-08;3,3;;3,3;1063,99;1099,10;EUR\n",
         1,
         {"cambix-convertir: Mes de referencia: agosto de 2002 (dos meses antes del primer mes",
          "cambix-convertir: línea 4: «mil»: no es un importe.\n",
          "cambix-convertir: línea 5: el primer mes: «2003-13» no es un mes",
          "cambix-convertir: línea 6: la fila tiene 3 campos y la cabecera 4.\n",
          "cambix-convertir: línea 8: el mes de referencia, marzo de 2003, es posterior al primer mes del "
          "documento, febrero de 2003"}},
        // One --anual INICIO for every row, a header named wrongly, and a
        // first row that is no header.
        {"one-start-for-all",
         {"--separador", ",", "--csv", "--anual", "2002-10:2003-10", "--referencia", "2002-08"},
         "Importe\n1000\n2000\n",
         "Línea;Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "2;2003-10;2002-08;2003-08;3,0;;3,0;1000,00;1030,00;EUR\n"
         "3;2003-10;2002-08;2003-08;3,0;;3,0;2000,00;2060,00;EUR\n",
         0,
         {}},
        {"column-not-in-the-header",
         {"--separador", ",", "--csv", "--anual", ":2003-10", "--columna-inicio", "Inicio"},
         "Importe;Desde\n1000;2002-10\n",
         "",
         2,
         {"la cabecera no tiene ninguna columna «Inicio». Sus columnas son: 1 «Importe», 2 «Desde»."}},
        {"same-column",
         {"--separador", ",", "--csv", "--anual", ":2003-10", "--columna-inicio", "Importe"},
         "Importe;Desde\n1000;2002-10\n",
         "",
         2,
         {"--columna-inicio y --columna nombran la misma columna, la 1"}},
        {"no-header",
         {"--separador", ",", "--csv", "--anual", "2002-10:2003-10"},
         "1000\n",
         "",
         2,
         {"la primera fila lleva un importe, «1000», en la columna 1, y no una cabecera"}},
        {"headerless",
         {"--separador", ",", "--csv", "--sin-cabecera", "--anual", ":2003-10", "--columna-inicio", "2",
          "--columna-referencia", "3"},
         "1000;2002-10;2002-08\n",
         "Línea;Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda\n"
         "1;2003-10;2002-08;2003-08;3,0;;3,0;1000,00;1030,00;EUR\n",
         0,
         {}},
        // Faults every row would have are usage errors, before anything is read.
        {"housing-without-date",
         {"--separador", ",", "--csv", "--anual", ":2003-10", "--columna-inicio", "2", "--documento", "vivienda"},
         "Importe;Desde\n1000;2002-10\n",
         "",
         2,
         {"falta la fecha de firma del arrendamiento de vivienda"}},
        {"every-row-past-the-data",
         {"--separador", ",", "--csv", "--anual", "2020-12:2026-12"},
         "Importe\n1000\n",
         "",
         2,
         {"la actualización de diciembre de 2026 necesita el IPC de octubre de 2026"}},
    };
    expectAnnualCases(std::begin(cases), std::end(cases));
    // Each default once, however many documents take it.
    const Outcome r = run({"--separador", ",", "--csv", "--anual", "2002-10:2003-10"}, {.input = "Importe\n1\n2\n3\n"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string said = "Mes de referencia: agosto de 2002";
    const std::size_t first = r.err.find(said);
    EXPECT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(said, first + 1), std::string::npos) << r.err;
}

// --intereses: the liquidación of the interest library, asked from the
// command line. The separator is given, so that the cases hold in any
// locale (and under Wine, which has no C locale).
std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator && separator != '\n')
        parts.emplace_back();
    return parts;
}

Outcome liquidate(std::vector<std::string> args, std::string_view input = {})
{
    args.insert(args.begin(), {"--separador", ","});
    return run(args, {.input = input});
}

constexpr const char* kInterestHeader = "Desde;Hasta;Días;Base;Tipo;Capital;Intereses;Moneda";

// The worked examples and the two published figures of
// tests/interest/fixtures/ejemplos.md (745,21 € and 20,00 €), each stretch
// and the Total row as the command line prints them.
TEST(Interest, WorkedAndPublishedExamples)
{
    std::ifstream in(CAMBIX_INTEREST_FIXTURES "/ejemplos.csv");
    ASSERT_TRUE(in);
    std::string line;
    std::getline(in, line);
    int examples = 0;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        ++examples;
        const std::vector<std::string> e = splitAt(line, ';');
        ASSERT_EQ(e.size(), 10u) << line;
        std::vector<std::string> args{"--intereses", e[1], e[4] + ":" + e[5], "--de", e[3]};
        if (!e[6].empty())
            args.insert(args.end(), {"--sentencia", e[6]});
        args.push_back(e[2]);
        const Outcome r = liquidate(args);
        ASSERT_EQ(r.status, 0) << e[0] << r.err;
        const std::vector<std::string> rows = splitAt(r.out, '\n');
        ASSERT_GE(rows.size(), 2u) << e[0];
        EXPECT_EQ(rows.front(), kInterestHeader) << e[0];
        std::vector<std::string> stretches;
        for (std::size_t k = 1; k + 1 < rows.size(); ++k)
            stretches.push_back(splitAt(rows[k], ';').at(6));
        // The fixture's figures are grouped as published; the table writes
        // them as the batch tool writes every figure, without grouping.
        const auto asWritten = [](std::string figure) {
            std::erase(figure, '.');
            return figure;
        };
        std::vector<std::string> published = splitAt(e[9], '|');
        for (std::string& figure : published)
            figure = asWritten(figure);
        EXPECT_EQ(stretches, published) << e[0];
        const std::vector<std::string> total = splitAt(rows.back(), ';');
        ASSERT_EQ(total.size(), 8u) << e[0];
        EXPECT_EQ(total[0], "Total") << e[0];
        EXPECT_EQ(total[6], asWritten(e[7])) << e[0];
        EXPECT_EQ(total[7], e[8]) << e[0];
    }
    EXPECT_EQ(examples, 7);
}

// E1 whole: every stretch with its rate, provision, year length and
// principal, the Total row, and on standard error the change-over and the
// rounding, since its stretches shown add up to a cent more than the total.
TEST(Interest, TheTableTotalRowAndSentences)
{
    const Outcome r = liquidate({"--intereses", "legal", "1998-06-30:2002-03-15", "1.000.000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Desde;Hasta;Días;Base;Tipo;Capital;Intereses;Moneda\n"
                     "1998-07-01;1998-12-31;184;365;5,5\u00a0% Ley 65/1997, DA 6.ª;6010,12;166,64;EUR\n"
                     "1999-01-01;1999-12-31;365;365;4,25\u00a0% Ley 49/1998, DA 5.ª;6010,12;255,43;EUR\n"
                     "2000-01-01;2000-12-31;366;366;4,25\u00a0% Ley 54/1999, DA 5.ª;6010,12;255,43;EUR\n"
                     "2001-01-01;2001-12-31;365;365;5,5\u00a0% Ley 13/2000, DA 6.ª;6010,12;330,56;EUR\n"
                     "2002-01-01;2002-03-15;74;365;4,25\u00a0% Ley 23/2001, DA 7.ª;6010,12;51,79;EUR\n"
                     "Total;;1354;;;6010,12;1059,84;EUR\n");
    EXPECT_EQ(
        r.err,
        "cambix-convertir: La fecha final es del 1 de enero de 2002 en adelante: el capital, 1.000.000 pesetas, se "
        "convierte primero a euros al cambio fijo de 1 euro = 166,386 pesetas, redondeando al céntimo (Ley "
        "46/1998, art. 11), lo que da 6.010,12 euros, y toda la liquidación va en euros, redondeada al céntimo.\n"
        "cambix-convertir: Los tramos, redondeados al céntimo uno a uno, suman 1.059,85; el total, 1.059,84, es "
        "su suma exacta redondeada una sola vez: la diferencia es de redondeo.\n");
    // The value may follow `=`, and then the second argument.
    const Outcome equals = liquidate({"--intereses=legal", "1998-06-30:2002-03-15", "--de=ESP", "1.000.000"});
    EXPECT_EQ(equals.out, r.out);
    EXPECT_EQ(equals.status, 0);
}

// Figures without a publisher, worked by hand as the library's tests work
// them: 10.000 € at 4 % owe 400,00 € over 2013, and 2014 runs on what the
// payment left of the principal.
TEST(Interest, PaymentsGoToInterestFirst)
{
    struct Case {
        const char* tag;
        std::vector<std::string> payments;
        std::vector<std::string> rows; // after the header
    } cases[] = {
        {"larger than the interest accrued",
         {"2013-12-31:1.000"},
         {"2013-01-01;2013-12-31;365;365;4\u00a0% Ley 17/2012, DA 39.ª;10000,00;400,00;EUR",
          "2013-12-31;2013-12-31;;;Pago de 1000,00;-600,00;-400,00;EUR",
          "2014-01-01;2014-12-31;365;365;4\u00a0% Ley 22/2013, DA 32.ª;9400,00;376,00;EUR",
          "Total;;730;;;9400,00;776,00;EUR"}},
        {"smaller than the interest accrued",
         {"2013-12-31:100"},
         {"2013-01-01;2013-12-31;365;365;4\u00a0% Ley 17/2012, DA 39.ª;10000,00;400,00;EUR",
          "2013-12-31;2013-12-31;;;Pago de 100,00;0,00;-100,00;EUR",
          "2014-01-01;2014-12-31;365;365;4\u00a0% Ley 22/2013, DA 32.ª;10000,00;400,00;EUR",
          "Total;;730;;;10000,00;800,00;EUR"}},
        // Given out of order, they are imputed in order of days: on 30 June
        // 2013 the interest owed is 10.000 x 4 x 181 / 36500 = 198,36.
        {"two, out of order",
         {"2013-12-31:1.000", "2013-06-30:198,36"},
         {"2013-01-01;2013-06-30;181;365;4\u00a0% Ley 17/2012, DA 39.ª;10000,00;198,36;EUR",
          "2013-06-30;2013-06-30;;;Pago de 198,36;0,00;-198,36;EUR",
          "2013-07-01;2013-12-31;184;365;4\u00a0% Ley 17/2012, DA 39.ª;10000,00;201,64;EUR",
          "2013-12-31;2013-12-31;;;Pago de 1000,00;-798,36;-201,64;EUR",
          "2014-01-01;2014-12-31;365;365;4\u00a0% Ley 22/2013, DA 32.ª;9201,64;368,07;EUR",
          "Total;;730;;;9201,64;768,07;EUR"}},
        {"that pays everything",
         {"2013-12-31:10.400"},
         {"2013-01-01;2013-12-31;365;365;4\u00a0% Ley 17/2012, DA 39.ª;10000,00;400,00;EUR",
          "2013-12-31;2013-12-31;;;Pago de 10400,00;-10000,00;-400,00;EUR", "Total;;730;;;0,00;400,00;EUR"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--intereses", "legal", "2012-12-31:2014-12-31"};
        for (const std::string& payment : c.payments)
            args.insert(args.end(), {"--pago", payment});
        args.push_back("10.000");
        const Outcome r = liquidate(args);
        EXPECT_EQ(r.status, 0) << c.tag << r.err;
        std::vector<std::string> expected{kInterestHeader};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(splitAt(r.out, '\n'), expected) << c.tag;
        EXPECT_EQ(r.err, "") << c.tag;
    }
    // A payment of 2001 is in pesetas, the currency then in force, and is
    // converted for a liquidación in euros: 166.386 pesetas are 1.000,00 €.
    const Outcome pesetas = liquidate(
        {"--intereses", "legal", "2000-12-31:2002-12-31", "--de", "EUR", "--pago", "2001-12-31:166.386", "10.000"});
    EXPECT_EQ(pesetas.status, 0) << pesetas.err;
    EXPECT_NE(pesetas.out.find("\n2001-12-31;2001-12-31;;;Pago de 1000,00;"), std::string::npos) << pesetas.out;
    EXPECT_NE(pesetas.err.find("los pagos hechos en pesetas se convierten a euros"), std::string::npos) << pesetas.err;
}

// Legal interest up to the judgment's day, legal + 2 points from the next:
// 2 to 10 May 2023 at 3,25 % and 11 and 12 May at 5,25 % on 5.000 €, worked
// by hand (4,006849 and 1,438356); and the days around 1 April 2009, when
// the demora rate fell from 7 % to 5 % (1,917808 and 2,739726).
TEST(Interest, JudgmentDayAndFirstOfApril2009)
{
    const Outcome procesal =
        liquidate({"--intereses", "procesal", "2023-05-01:2023-05-12", "--sentencia", "2023-05-10", "5.000"});
    EXPECT_EQ(procesal.status, 0) << procesal.err;
    EXPECT_EQ(procesal.out, std::string(kInterestHeader)
                                + "\n2023-05-02;2023-05-10;9;365;3,25\u00a0% Ley 31/2022, DA 42.ª;5000,00;4,01;EUR\n"
                                  "2023-05-11;2023-05-12;2;365;5,25\u00a0% Ley 31/2022, DA 42.ª + 2 puntos, art. 576 "
                                  "LEC;5000,00;1,44;EUR\n"
                                  "Total;;11;;;5000,00;5,45;EUR\n");
    const Outcome april = liquidate({"--intereses", "demora", "2009-03-30:2009-04-02", "10.000"});
    EXPECT_EQ(april.status, 0) << april.err;
    const std::vector<std::string> rows = splitAt(april.out, '\n');
    ASSERT_EQ(rows.size(), 4u) << april.out;
    EXPECT_EQ(rows[1].substr(0, 33), "2009-03-31;2009-03-31;1;365;7\u00a0% ") << rows[1];
    EXPECT_EQ(rows[2].substr(0, 33), "2009-04-01;2009-04-02;2;365;5\u00a0% ") << rows[2];
    EXPECT_EQ(rows[3], "Total;;3;;;10000,00;4,66;EUR");
    // A leap day, over 366: 1000 x 3,25 x 2 / 36600 = 0,18.
    const Outcome leap = liquidate({"--intereses", "legal", "2024-02-28:2024-03-01", "1.000"});
    EXPECT_NE(leap.out.find("\n2024-02-29;2024-03-01;2;366;"), std::string::npos) << leap.out;
    EXPECT_NE(leap.out.find("\nTotal;;2;;;1000,00;0,18;EUR\n"), std::string::npos) << leap.out;
}

// The currency of the liquidación is that in force at HASTA, and that of
// the principal the one in force at DESDE unless --de says otherwise; where
// the peseta enters, standard error says how.
TEST(Interest, TheChangeOver)
{
    struct Case {
        const char* tag;
        std::vector<std::string> args;
        const char* total; // the Total row
        const char* err;   // the change-over sentence, whole
    } cases[] = {
        {"pesetas to before 2002",
         {"--intereses", "legal", "1994-03-31:1996-10-15", "500.000"},
         "Total;;929;;;500000;114437;ESP",
         "La fecha final es anterior al 1 de enero de 2002: toda la liquidación va en pesetas, redondeada a la "
         "peseta."},
        // 1.000.000 pesetas x 5,5 % over 2001: the euros of 2001 are converted
        // to pesetas, the currency in force at HASTA.
        {"euros of 2001",
         {"--intereses", "legal", "2000-12-31:2001-12-31", "--de", "EUR", "6.010,12"},
         "Total;;365;;;1000000;55000;ESP",
         "La fecha final es anterior al 1 de enero de 2002: el capital, 6.010,12 euros, se convierte primero a "
         "pesetas al cambio fijo de 1 euro = 166,386 pesetas, redondeando a la peseta (Ley 46/1998, art. 11), lo "
         "que da 1.000.000 pesetas, y toda la liquidación va en pesetas, redondeada a la peseta."},
        {"euros from 2002",
         {"--intereses", "demora", "2008-09-30:2009-06-30", "10.000"},
         "Total;;273;;;10000,00;473,22;EUR",
         ""},
    };
    for (const Case& c : cases) {
        const Outcome r = liquidate(c.args);
        EXPECT_EQ(r.status, 0) << c.tag << r.err;
        EXPECT_EQ(splitAt(r.out, '\n').back(), c.total) << c.tag;
        EXPECT_EQ(r.err, *c.err ? "cambix-convertir: " + std::string(c.err) + "\n" : std::string()) << c.tag;
    }
}

// Which rule gave the demora rate before 23 July 1995 is said either way;
// the rate the table does not confirm is used, and said so. Worked by hand
// from the table (no publisher): 640.493 each day at its rate, 656.055 at
// the 12 % of 1 July 1990 up to 22 July 1995; 1.000.000 x 8 x 180 / 36500.
TEST(Interest, TheRateAtTheStartAndUnconfirmedRates)
{
    const std::vector<std::string> demora{"--intereses", "demora", "1990-06-30:1995-12-31", "1.000.000"};
    const Outcome eachDay = liquidate(demora);
    EXPECT_EQ(splitAt(eachDay.out, '\n').back(), "Total;;2010;;;1000000;640493;ESP");
    EXPECT_NE(eachDay.err.find("cambix-convertir: Cada día devenga el tipo de demora vigente ese día (art. 26.6 de la "
                               "Ley 58/2003, General Tributaria), también antes del 23 de julio de 1995"),
              std::string::npos)
        << eachDay.err;
    std::vector<std::string> atStartArgs = demora;
    atStartArgs.insert(atStartArgs.begin(), "--tipo-al-inicio");
    const Outcome atStart = liquidate(atStartArgs);
    EXPECT_EQ(atStart.status, 0) << atStart.err;
    EXPECT_EQ(splitAt(atStart.out, '\n').back(), "Total;;2010;;;1000000;656055;ESP");
    EXPECT_NE(atStart.out.find("\n1995-01-01;1995-07-22;203;365;12\u00a0% Ley 4/1990, DA 5.ª, tipo del 01/07/1990;"),
              std::string::npos)
        << atStart.out;
    EXPECT_NE(atStart.err.find("cambix-convertir: Hasta el 22 de julio de 1995, todo el periodo al tipo de demora "
                               "vigente el día en que comenzó el devengo, el 1 de julio de 1990"),
              std::string::npos)
        << atStart.err;

    const Outcome open = liquidate({"--intereses", "legal", "1989-12-31:1990-06-29", "1.000.000"});
    EXPECT_EQ(open.status, 0) << open.err;
    EXPECT_EQ(splitAt(open.out, '\n').at(1),
              "1990-01-01;1990-06-29;180;365;8\u00a0% sin norma leída (sin confirmar);1000000;39452;ESP");
    EXPECT_NE(open.err.find("cambix-convertir: El tipo legal del 1 de enero de 1990 al 29 de junio de 1990 (8\u00a0%) "
                            "no está confirmado en la ley"),
              std::string::npos)
        << open.err;
}

// Everything the command line gets wrong is a usage error, before anything
// is written; the principal, an amount like those converted, is refused.
TEST(Interest, RefusalsSayWhyInSpanish)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err; // whole, without the pointer to --ayuda
    } cases[] = {
        {{"--intereses", "legal", "2020-01-31:2019-12-31", "1.000"},
         2,
         "la fecha final (31 de diciembre de 2019) es anterior a la del vencimiento (31 de enero de 2020)."},
        {{"--intereses", "legal", "2023-02-29:2024-01-01", "1.000"},
         2,
         "--intereses: «2023-02-29» no es una fecha que exista."},
        {{"--intereses", "legal", "2023-01-01:01/02/2024", "1.000"},
         2,
         "--intereses: «01/02/2024» no es una fecha: escríbala AAAA-MM-DD, como 1998-06-30."},
        {{"--intereses", "procesal", "2020-01-31:2021-01-31", "1.000"},
         2,
         "el interés procesal necesita la fecha de la sentencia."},
        {{"--intereses", "usura", "2020-01-31:2021-01-31", "1.000"},
         2,
         "--intereses: «usura» no es una clase de interés: ha de ser legal, demora o procesal."},
        {{"--intereses", "legal", "1984-12-30:1985-06-30", "1.000"},
         2,
         "los intereses correrían desde el 31 de diciembre de 1984, antes del 1 de enero de 1985, el primer día de la "
         "tabla de tipos."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--sentencia", "2020-06-01", "1.000"},
         2,
         "la fecha de la sentencia solo vale para el interés procesal."},
        {{"--intereses", "procesal", "2020-01-31:2021-01-31", "--sentencia", "2020-06-31", "1.000"},
         2,
         "--sentencia: «2020-06-31» no es una fecha que exista."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--tipo-al-inicio", "1.000"},
         2,
         "el tipo al inicio (art. 58.2 de la Ley General Tributaria de 1963) solo vale para el interés de demora."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--de", "DEM", "1.000"},
         2,
         "solo se liquidan intereses de pesetas y de euros, no de marcos alemanes."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--pago", "2021-02-01:10", "1.000"},
         2,
         "el pago del 1 de febrero de 2021 cae fuera del periodo, del 31 de enero de 2020 al 31 de enero de 2021."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--pago", "2020-06-01:diez", "1.000"},
         2,
         "--pago: «diez» no es un importe: escríbalo como 1.000.000 o 6.010,12."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--pago", "2020-06-01:5.000", "1.000"},
         2,
         "el pago del 1 de junio de 2020, de 5.000 euros, es mayor que todo lo debido ese día: 1.010,00 euros."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--pago", "2020-06-01", "1.000"},
         2,
         "--pago lleva la fecha y el importe, AAAA-MM-DD:IMPORTE, como --pago 2005-03-31:1.000, no «2020-06-01»."},
        {{"--intereses", "legal", "2020-01-31", "1.000"},
         2,
         "--intereses lleva la clase de interés y las dos fechas, legal|demora|procesal DESDE:HASTA, como --intereses "
         "legal 1998-06-30:2002-03-15, no «2020-01-31»."},
        {{"--intereses", "legal"},
         2,
         "a la opción --intereses le falta un valor: lleva legal|demora|procesal DESDE:HASTA."},
        {{"--intereses", "legal", ":2021-01-31", "1.000"},
         2,
         "a --intereses le falta la fecha DESDE: legal|demora|procesal DESDE:HASTA, como --intereses legal "
         "1998-06-30:2002-03-15."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31"},
         2,
         "a --intereses le falta el capital: escríbalo tras las opciones, como cambix-convertir --intereses legal "
         "1998-06-30:2002-03-15 1.000.000."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "1.000", "2.000"},
         2,
         "--intereses liquida un solo capital, y hay 2 («1.000», «2.000»…): para varias deudas, use --csv, una por "
         "fila."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--a", "ESP", "1.000"}, 2, "--a no va con --intereses."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--totales", "1.000"},
         2,
         "--totales no va con --intereses."},
        {{"--sentencia", "2020-06-01", "1.000"}, 2, "--sentencia solo vale con --intereses."},
        {{"--pago", "2020-06-01:10", "1.000"}, 2, "--pago solo vale con --intereses."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--columna-desde", "2", "1.000"},
         2,
         "--columna-desde solo vale con --csv."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "1.000a"},
         1,
         "argumento 1: «1.000a» no es un importe: escríbalo como 1.000.000 o 6.010,12."},
        {{"--intereses", "legal", "2020-01-31:2021-01-31", "--de", "ESP", "1.000,5"},
         1,
         "argumento 1: «1.000,5» tiene decimales, y la peseta no los tiene."},
    };
    for (const Case& c : cases) {
        const Outcome r = liquidate(c.args);
        const std::string what = c.args.size() > 2 ? c.args[1] + " " + c.args[2] : c.args[0];
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(r.err, "cambix-convertir: " + std::string(c.err) + "\n"
                             + (c.status == 2 ? "Pruebe «cambix-convertir --ayuda».\n" : ""))
            << what;
    }
}

// With --csv, one debt a row: the four demora examples of the fixture
// (745,21 € published, 20,00 € published, E2 and E5 worked), each table
// after its line number, a row refused with its line number, and the
// others go on.
TEST(Interest, ManyDebtsFromACsv)
{
    const std::string input = "Deuda;Principal;Vencimiento;Fin\r\n"
                              "P1;20.000;2009-03-31;2009-12-28\r\n"
                              "P2;2.000;2010-01-31;2010-04-14\r\n"
                              "\r\n"
                              "sin fecha;1.000;31/01/2010;2010-04-14\r\n"
                              "E2;10.000;2008-09-30;2009-06-30\r\n"
                              "corta;1.000\r\n"
                              "E5;\"1.000\";2015-07-20;2016-03-01\r\n"
                              "cero;0;2015-07-20;2016-03-01\r\n";
    const std::vector<std::string> byName{"--csv",           "--intereses", "demora",          ":",
                                          "--columna",       "Principal",   "--columna-desde", "Vencimiento",
                                          "--columna-hasta", "Fin"};
    const Outcome r = liquidate(byName, input);
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> totals;
    std::vector<std::string> stretches;
    const std::vector<std::string> rows = splitAt(r.out, '\n');
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), std::string("Línea;") + kInterestHeader);
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const std::vector<std::string> fields = splitAt(rows[k], ';');
        ASSERT_EQ(fields.size(), 9u) << rows[k];
        (fields[1] == "Total" ? totals : stretches).push_back(fields[0] + " " + fields[7]);
    }
    EXPECT_EQ(totals, (std::vector<std::string>{"2 745,21", "3 20,00", "6 473,22", "8 25,91"}));
    EXPECT_EQ(stretches, (std::vector<std::string>{"2 745,21", "3 20,00", "6 175,96", "6 172,60", "6 124,66", "8 19,66",
                                                   "8 6,25"}));
    EXPECT_EQ(r.err, "cambix-convertir: línea 5: «31/01/2010» no es una fecha: escríbala AAAA-MM-DD, como 1998-06-30.\n"
                     "cambix-convertir: línea 7: la fila tiene 2 campos y la cabecera 4; se deja sin resultado.\n"
                     "cambix-convertir: línea 9: «0» no es un importe mayor que cero.\n");

    // The same by numbers, without the header, and one date for all.
    const Outcome numbered = liquidate(
        {"--csv", "--sin-cabecera", "--intereses", "demora", ":2009-12-28", "--columna", "2", "--columna-desde", "3"},
        "P1;20.000;2009-03-31;x\nP2;2.000;2010-01-31;x\n");
    EXPECT_EQ(numbered.status, 1);
    EXPECT_EQ(
        splitAt(numbered.out, '\n'),
        (std::vector<std::string>{std::string("Línea;") + kInterestHeader,
                                  "1;2009-04-01;2009-12-28;272;365;5\u00a0% RDL 3/2009, art. 1;20000,00;745,21;EUR",
                                  "1;Total;;272;;;20000,00;745,21;EUR"}));
    EXPECT_EQ(numbered.err, "cambix-convertir: línea 2: la fecha final (28 de diciembre de 2009) es anterior a la del "
                            "vencimiento (31 de enero de 2010).\n");

    // What the header lacks, and the columns the command line mixes up, are
    // usage errors, before anything is written.
    struct Case {
        std::vector<std::string> args;
        const char* err;
    } usage[] = {
        {{"--csv", "--intereses", "demora", ":", "--columna", "Principal", "--columna-desde", "Desde",
          "--columna-hasta", "Fin"},
         "la cabecera no tiene ninguna columna «Desde». Sus columnas son: 1 «Deuda», 2 «Principal», 3 «Vencimiento», "
         "4 «Fin»."},
        {{"--csv", "--intereses", "demora", ":2020-01-01", "--columna", "2", "--columna-desde", "2"},
         "--columna-desde y --columna nombran la misma columna, la 2: la fecha DESDE y el importe van en columnas "
         "distintas."},
        {{"--csv", "--intereses", "demora", ":2020-01-01", "--columna", "Principal", "--columna-desde", "Principal"},
         "--columna-desde y --columna nombran la misma columna, la 2: la fecha DESDE y el importe van en columnas "
         "distintas."},
        {{"--csv", "--intereses", "demora", "2009-01-01:2020-01-01", "--columna", "2", "--columna-desde", "3"},
         "la fecha DESDE está en --intereses y en --columna-desde: déjela en uno de los dos."},
        {{"--csv", "--intereses", "demora", ":2020-01-01", "--columna", "2"},
         "a --intereses le falta la fecha DESDE: escríbala en --intereses, legal|demora|procesal DESDE:HASTA, como "
         "--intereses legal 1998-06-30:2002-03-15, o dé su columna con --columna-desde."},
        {{"--csv", "--intereses", "demora", ":2020-01-01", "--columna-desde", "3", "--pago", "2010-01-01:10"},
         "--pago no va con --csv: cada fila es una deuda, sin sus pagos."},
        {{"--csv", "--intereses", "procesal", ":2020-01-01", "--columna-desde", "3"},
         "el interés procesal necesita la fecha de la sentencia."},
    };
    for (const Case& c : usage) {
        const Outcome u = liquidate(c.args, input);
        EXPECT_EQ(u.status, 2) << c.err;
        EXPECT_EQ(u.out, "") << c.err;
        EXPECT_EQ(u.err, "cambix-convertir: " + std::string(c.err) + "\nPruebe «cambix-convertir --ayuda».\n");
    }
}

} // namespace
