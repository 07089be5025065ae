// SPDX-License-Identifier: MIT
// Batch conversion benchmark: a million peseta amounts, one per line,
// through cambix-convertir and through the one-line awk program people
// reach for, mawk '{printf "%.2f\n", $1/166.386}', which rounds a binary
// quotient. Runs alternate between the two, each pinned to the same core;
// prints medians and their ratio. Then peak memory of cambix-convertir for
// a thousand and for a million lines: streaming must keep it flat. The same
// for --ipc, updating those amounts with the IPC; and for a ledger of a
// million rows, each with its date, its amount and its currency
// (--columna-mes, --columna-moneda), against mawk writing each row back with
// one more field, mawk -F';' '{printf "%s;%.2f\n", $0, $3/166.386}'. And
// --anual: a rent chained over 30 years, and a thousand such documents from
// a CSV, against mawk compounding 30 years per row.
//
// Then --intereses: a liquidación of legal interest over forty years with a
// payment every month (480 --pago options), and a thousand debts in one CSV,
// each liquidated from its own due date to the end of 2024, against mawk
// walking the same months or years with a table of yearly rates, printing a
// row for each; and their peak memory against a year of payments and ten
// debts.
//
// Then --en-letra, on both cores, in amounts per second against what it cost
// before its words were remembered and worked out ahead: one libnumbertext
// call per amount, on one core, timed here in-process on a sample (which
// leaves out the rest of the old program's work, so the ratio is on the low
// side). Two inputs: a ledger, where a few hundred amounts recur as rents,
// fees and salaries do, with one line in ten a one-off; and amounts that
// are all distinct, the worst case. Best of three runs each: the machine
// may be shared. And its peak memory on a ledger ten times longer.
//
// Usage: convertir_bench [runs per program] (default 11)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <random>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "conversion/legal.h"
#include "conversion/words.h"

namespace {

constexpr double kTimeTarget = 0.3;
constexpr double kLedgerTimeTarget = 0.8;
constexpr long kMemoryToleranceKiB = 1024;

struct Sample {
    double milliseconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Runs `argv` with stdin from `input`, stdout to `output` and stderr to
// /dev/null, on CPU 0 unless `everyCore`, in the C locale; the time is the
// wall-clock time from fork to exit.
Sample runOnce(const std::vector<const char*>& argv, const std::string& input, const char* output = "/dev/null",
               bool everyCore = false)
{
    Sample sample;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        if (!everyCore)
            sched_setaffinity(0, sizeof one, &one);
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        // The variation lines --ipc writes once a run are not the benchmark's.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0)
            dup2(null, 2);
        setenv("LC_ALL", "C", 1);
        std::vector<char*> args;
        for (const char* arg : argv)
            args.push_back(const_cast<char*>(arg));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    sample.peakKiB = usage.ru_maxrss;
    sample.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return sample;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Whole pesetas up to 99.999.999, as the windows' field allows.
void writeAmounts(const std::string& path, int lines)
{
    std::mt19937_64 random(1999);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i)
        out << 1 + random() % 99'999'999 << '\n';
}

// A ledger as a spreadsheet exports it: a header, then `rows` rows of a
// date from 1960 to 2025, a concept, an amount and its currency, whole
// pesetas before 2002 and euros with cents after.
void writeDatedLedger(const std::string& path, int rows)
{
    std::mt19937_64 random(1987);
    std::ofstream out(path, std::ios::binary);
    out << "Fecha;Concepto;Importe;Moneda\n";
    char line[64];
    for (int i = 0; i < rows; ++i) {
        const int year = 1960 + int(random() % 66);
        const int month = 1 + int(random() % 12);
        const int day = 1 + int(random() % 28);
        if (year < 2002)
            std::snprintf(line, sizeof line, "%02d/%02d/%d;Pago;%lu;ESP\n", day, month, year, 1 + random() % 9'999'999);
        else
            std::snprintf(line, sizeof line, "%02d/%02d/%d;Pago;%lu,%02lu;EUR\n", day, month, year,
                          1 + random() % 999'999, random() % 100);
        out << line;
    }
}

// Documents as a letting agency exports them: a header, then `rows` rows of
// a rent in pesetas and the month of 1996 its lease started, 30 years before
// the last updates.
void writeDocuments(const std::string& path, int rows)
{
    std::mt19937_64 random(1994);
    std::ofstream out(path, std::ios::binary);
    out << "Renta;Inicio\n";
    char line[48];
    for (int i = 0; i < rows; ++i) {
        std::snprintf(line, sizeof line, "%lu;1996-%02d\n", 30'000 + random() % 270'000, 1 + int(random() % 9));
        out << line;
    }
}

// Medians of `runs` runs of each program on `input`, alternating which goes
// first; nullopt, saying which, when one of them fails.
std::optional<std::pair<double, double>> alternating(const std::vector<const char*>& ours,
                                                     const std::vector<const char*>& theirs, const std::string& input,
                                                     int runs)
{
    std::vector<double> oursMs, theirsMs;
    for (int i = 0; i < runs; ++i) {
        const bool oursFirst = i % 2 == 0;
        const Sample first = runOnce(oursFirst ? ours : theirs, input);
        const Sample second = runOnce(oursFirst ? theirs : ours, input);
        if (!first.ok || !second.ok) {
            std::printf("could not run %s\n", ((!first.ok) == oursFirst ? ours : theirs)[0]);
            return std::nullopt;
        }
        (oursFirst ? oursMs : theirsMs).push_back(first.milliseconds);
        (oursFirst ? theirsMs : oursMs).push_back(second.milliseconds);
    }
    return std::pair{median(oursMs), median(theirsMs)};
}

// Peak memory of `argv` on two inputs, median of three runs each; on the
// small one, of `smallArgv` instead when given (a command line that is
// itself the input, such as --intereses' --pago options).
std::pair<long, long> peaks(const std::vector<const char*>& argv, const std::string& small, const std::string& large,
                            const std::vector<const char*>* smallArgv = nullptr)
{
    std::vector<long> smallKiB, largeKiB;
    for (int i = 0; i < 3; ++i) {
        smallKiB.push_back(runOnce(smallArgv ? *smallArgv : argv, small).peakKiB);
        largeKiB.push_back(runOnce(argv, large).peakKiB);
    }
    return {median(smallKiB), median(largeKiB)};
}

// A ledger: `lines` amounts, nine in ten drawn from 300 recurring ones, the
// first few far more often than the rest, and one in ten a one-off.
void writeLedger(const std::string& path, int lines)
{
    std::mt19937_64 random(2002);
    std::vector<unsigned long> recurring(300);
    for (unsigned long& amount : recurring)
        amount = 100 + random() % 500'000;
    std::uniform_real_distribution<double> uniform(0, 1);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        if (random() % 10 == 0) {
            out << 1 + random() % 99'999'999 << '\n';
            continue;
        }
        const double u = uniform(random);
        out << recurring[std::size_t(u * u * u * double(recurring.size()))] << '\n';
    }
}

// Amounts per second of one libnumbertext call per amount on one core:
// the first `sample` lines of `path`, converted and written in words.
double wordsOneByOne(const std::string& path, int sample)
{
    legal::Plan plan;
    plan.from = legal::findCurrency("ESP");
    plan.to = legal::findCurrency("EUR");
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    plan.decimalSeparator = '.';
    plan.separatorChoice = legal::SeparatorChoice::User;
    legal::Converter converter(plan);
    words::Writer writer;
    std::ifstream in(path);
    std::vector<std::string> amounts;
    for (std::string line; amounts.size() < std::size_t(sample) && std::getline(in, line);)
        amounts.push_back(line);
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::string figure;
        std::string inWords;
        for (const std::string& amount : amounts) {
            figure.clear();
            inWords.clear();
            converter.convert(amount, figure);
            writer.write(figure, '.', *plan.to, inWords);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::max(best, double(amounts.size()) / seconds);
    }
    return best;
}

int differingLines(const std::string& a, const std::string& b)
{
    std::ifstream first(a), second(b);
    std::string x, y;
    int differing = 0;
    while (std::getline(first, x) && std::getline(second, y))
        differing += x != y;
    return differing;
}

// One way of running cambix-convertir on `large`, timed against mawk doing a
// comparable job per line, and its peak memory there against `small`: a
// line for each, and whether both targets were met; nullopt when a run
// failed.
std::optional<bool> timedAndFlat(const char* what, const char* memoryLabel, const std::vector<const char*>& ours,
                                 const std::vector<const char*>& awk, const std::string& small,
                                 const std::string& large, int runs, double target,
                                 const std::vector<const char*>* smallOurs = nullptr)
{
    const auto times = alternating(ours, awk, large, runs);
    if (!times)
        return std::nullopt;
    const double ratio = times->first / times->second;
    std::printf("  %s: cambix-convertir %.1f ms, mawk %.1f ms, ratio %.2fx (target <= %.1fx)\n", what, times->first,
                times->second, ratio, target);
    const auto [smallKiB, largeKiB] = peaks(ours, small, large, smallOurs);
    const long difference = largeKiB - smallKiB;
    std::printf("  %s peak memory: small %ld KiB, large %ld KiB, difference %ld KiB (target within %ld KiB)\n",
                memoryLabel, smallKiB, largeKiB, difference, kMemoryToleranceKiB);
    return ratio <= target && std::labs(difference) <= kMemoryToleranceKiB;
}

// The legal interest rate of each year from 1985 to 2024, its first
// period's, for mawk: what it computes with, not a liquidación's figures.
constexpr const char* kAwkRates = "11 10.5 9.5 9 9 10 10 10 10 9 9 9 7.5 5.5 4.25 4.25 5.5 4.25 4.25 3.75 4 4 5 5.5 "
                                  "4 4 4 4 4 4 3.5 3 3 3 3 3 3 3 3.25 3.25";

// mawk's days from a civil date and the year's length, for both programs.
constexpr const char* kAwkDays =
    "function days(y, m, d) { if (m <= 2) { y--; m += 12 } "
    "return 365 * y + int(y / 4) - int(y / 100) + int(y / 400) + int((153 * (m - 3) + 2) / 5) + d } "
    "function base(y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 366 : 365 } ";

// A payment on the 28th of every month from January 1985 on, `months` of
// them, as --pago options (in pesetas up to 2001, euros after, the currency
// then in force), and as the lines mawk reads, in euros.
std::vector<std::string> monthlyPayments(int months, const std::string& awkInput)
{
    std::vector<std::string> options;
    std::ofstream out(awkInput, std::ios::binary);
    char date[16];
    for (int k = 0; k < months; ++k) {
        const int year = 1985 + k / 12;
        std::snprintf(date, sizeof date, "%d-%02d-28", year, 1 + k % 12);
        options.push_back("--pago");
        options.push_back(std::string(date) + (year < 2002 ? ":50.000" : ":300"));
        out << date << ';' << (year < 2002 ? "300.51" : "300") << '\n';
    }
    return options;
}

// `rows` debts, each with its principal (whole pesetas when due before
// 2002, euros with cents after) and its due date, from 1985 to 2023.
void writeDebts(const std::string& path, int rows)
{
    std::mt19937_64 random(1985);
    std::ofstream out(path, std::ios::binary);
    out << "Deudor;Importe;Vencimiento\n";
    char line[64];
    for (int i = 0; i < rows; ++i) {
        const int year = 1985 + int(random() % 39);
        const int month = 1 + int(random() % 12);
        const int day = 1 + int(random() % 28);
        if (year < 2002)
            std::snprintf(line, sizeof line, "D%d;%lu;%d-%02d-%02d\n", i, 1 + random() % 99'999'999, year, month, day);
        else
            std::snprintf(line, sizeof line, "D%d;%lu,%02lu;%d-%02d-%02d\n", i, 1 + random() % 999'999, random() % 100,
                          year, month, day);
        out << line;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    char directoryTemplate[] = "/tmp/convertir-bench-XXXXXX";
    const char* directory = mkdtemp(directoryTemplate);
    if (!directory) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string million = std::string(directory) + "/million.txt";
    const std::string thousand = std::string(directory) + "/thousand.txt";
    writeAmounts(million, 1'000'000);
    writeAmounts(thousand, 1'000);

    const std::vector<const char*> ours{CAMBIX_CONVERTIR, "--separador", "."};
    const std::vector<const char*> awk{"mawk", "{printf \"%.2f\\n\", $1/166.386}"};

    bool met = true;
    std::printf("a million amounts, pesetas to euros, median of %d alternating runs each, one core\n", runs);
    const auto plain = alternating(ours, awk, million, runs);
    if (!plain)
        return 1;
    const double ratio = plain->first / plain->second;
    met = met && ratio <= kTimeTarget;
    std::printf("  cambix-convertir %.1f ms, mawk %.1f ms, ratio %.2fx (target <= %.1fx)\n", plain->first,
                plain->second, ratio, kTimeTarget);

    const std::string oursOut = std::string(directory) + "/ours.txt";
    const std::string awkOut = std::string(directory) + "/awk.txt";
    runOnce(ours, million, oursOut.c_str());
    runOnce(awk, million, awkOut.c_str());
    std::printf("  lines where mawk's binary quotient rounds otherwise: %d\n", differingLines(oursOut, awkOut));

    // --ipc: the same million amounts, pesetas of 1985 updated to euros of
    // 2026, each multiplied by the variation and divided by the rate exactly.
    const std::vector<const char*> updating{CAMBIX_CONVERTIR, "--separador", ".", "--ipc", "1985-01:2026-09"};
    const std::optional<bool> updateMet =
        timedAndFlat("--ipc 1985-01:2026-09", "--ipc", updating, awk, thousand, million, runs, kTimeTarget);
    if (!updateMet)
        return 1;
    met = met && *updateMet;

    // A ledger: each row updated from its own date, in the currency its
    // column names, to euros of 2026, with its variation beside it.
    const std::string datedLedger = std::string(directory) + "/dated-ledger.csv";
    const std::string shortDatedLedger = std::string(directory) + "/short-dated-ledger.csv";
    writeDatedLedger(datedLedger, 1'000'000);
    writeDatedLedger(shortDatedLedger, 1'000);
    const std::vector<const char*> ledgerUpdate{CAMBIX_CONVERTIR, "--csv",    "--separador",      ",",
                                                "--ipc",          ":2026-09", "--columna-mes",    "Fecha",
                                                "--columna",      "Importe",  "--columna-moneda", "Moneda"};
    const std::vector<const char*> ledgerAwk{"mawk", "-F;", "{printf \"%s;%.2f\\n\", $0, $3/166.386}"};
    const std::optional<bool> ledgerMet =
        timedAndFlat("a ledger of 10^6 rows, --ipc :2026-09 --columna-mes --columna-moneda", "ledger", ledgerUpdate,
                     ledgerAwk, shortDatedLedger, datedLedger, runs, kLedgerTimeTarget);
    if (!ledgerMet)
        return 1;
    met = met && *ledgerMet;

    // --anual: a rent chained over 30 years, and a thousand documents of 30
    // years each (--csv), against mawk compounding 30 years per row on the
    // same rows with a rounding per year, mawk -F';' 'NR > 1 {a = $1; for
    // (k = 0; k < 30; k++) {a = a * 1.023; printf "%s;%d;%.2f\n", NR, k, a}}'
    // (the same number of output rows, without the index lookups, the caps
    // or the exact arithmetic). Memory: a thousand documents against ten,
    // and ten thousand for the record.
    const std::string documents = std::string(directory) + "/documents.csv";
    const std::string fewDocuments = std::string(directory) + "/few-documents.csv";
    const std::string manyDocuments = std::string(directory) + "/many-documents.csv";
    const std::string oneDocument = std::string(directory) + "/one-document.csv";
    writeDocuments(oneDocument, 1);
    writeDocuments(fewDocuments, 10);
    writeDocuments(documents, 1'000);
    writeDocuments(manyDocuments, 10'000);
    const std::vector<const char*> chainAwk{
        "mawk", "-F;", "NR > 1 {a = $1; for (k = 0; k < 30; k++) {a = a * 1.023; printf \"%s;%d;%.2f\\n\", NR, k, a}}"};
    const std::vector<const char*> oneChain{CAMBIX_CONVERTIR, "--separador",     ",",
                                            "--anual",        "1996-09:2026-09", "83193"};
    std::vector<double> chainMs, chainAwkMs;
    for (int i = 0; i < runs; ++i) {
        const Sample ours = runOnce(oneChain, oneDocument);
        const Sample theirs = runOnce(chainAwk, oneDocument);
        if (!ours.ok || !theirs.ok) {
            std::printf("could not run the 30-year chain\n");
            return 1;
        }
        chainMs.push_back(ours.milliseconds);
        chainAwkMs.push_back(theirs.milliseconds);
    }
    std::printf("--anual 1996-09:2026-09, one document of 30 years: cambix-convertir %.1f ms, mawk %.1f ms, ratio "
                "%.2fx (the start-up of both, for the record)\n",
                median(chainMs), median(chainAwkMs), median(chainMs) / median(chainAwkMs));
    const std::vector<const char*> manyChains{CAMBIX_CONVERTIR, "--csv",    "--separador",      ",",
                                              "--anual",        ":2026-09", "--columna-inicio", "Inicio",
                                              "--columna",      "Renta"};
    constexpr double kDocumentsTarget = 3;
    const std::optional<bool> documentsMet =
        timedAndFlat("--anual --csv, 10^3 documents of 30 years", "--anual --csv (10 against 10^3 documents)",
                     manyChains, chainAwk, fewDocuments, documents, runs, kDocumentsTarget);
    if (!documentsMet)
        return 1;
    met = met && *documentsMet;
    const auto [thousandDocumentsKiB, tenThousandDocumentsKiB] = peaks(manyChains, documents, manyDocuments);
    std::printf("  --anual --csv peak memory: 10^3 documents %ld KiB, 10^4 documents %ld KiB\n", thousandDocumentsKiB,
                tenThousandDocumentsKiB);
    // --intereses: forty years of legal interest on 10.000.000 pesetas with
    // a payment every month, and a thousand debts each to the end of 2024.
    std::printf("--intereses, median of %d alternating runs each, one core\n", runs);
    constexpr double kInterestTimeTarget = 2.0;
    const std::string awkPayments = std::string(directory) + "/payments.txt";
    const std::string awkYearOfPayments = std::string(directory) + "/year-of-payments.txt";
    const std::vector<std::string> payments = monthlyPayments(480, awkPayments);
    const std::vector<std::string> yearOfPayments = monthlyPayments(12, awkYearOfPayments);
    const auto liquidation = [](const std::vector<std::string>& options) {
        std::vector<const char*> args{CAMBIX_CONVERTIR, "--separador", ",",
                                      "--intereses",    "legal",       "1984-12-31:2024-12-31"};
        for (const std::string& option : options)
            args.push_back(option.c_str());
        args.push_back("10.000.000");
        return args;
    };
    const std::vector<const char*> fortyYears = liquidation(payments);
    const std::vector<const char*> oneYear = liquidation(yearOfPayments);
    const std::string awkMonths =
        std::string(kAwkDays) + "BEGIN { FS = \";\"; split(\"" + kAwkRates
        + "\", r, \" \"); p = 60101.21; last = days(1984, 12, 31) } "
          "{ split($1, d, \"-\"); now = days(d[1], d[2], d[3]); n = now - last; "
          "i = p * r[d[1] - 1984] * n / (100 * base(d[1])); owed += i; total += i; "
          "printf \"%s;%d;%.2f;%.2f\\n\", $1, n, p, i; pay = $2; toi = pay < owed ? pay : owed; owed -= toi; "
          "p -= pay - toi; printf \"%s;Pago de %.2f;%.2f;%.2f\\n\", $1, pay, toi - pay, -toi; last = now } "
          "END { printf \"Total;%.2f;%.2f\\n\", p, total }";
    const std::vector<const char*> awkFortyYears{"mawk", awkMonths.c_str()};
    const std::optional<bool> fortyYearsMet =
        timedAndFlat("40 years of legal interest, 480 --pago", "40 years, 12 and 480 payments", fortyYears,
                     awkFortyYears, awkYearOfPayments, awkPayments, runs, kInterestTimeTarget, &oneYear);
    if (!fortyYearsMet)
        return 1;
    met = met && *fortyYearsMet;

    const std::string debts = std::string(directory) + "/debts.csv";
    const std::string fewDebts = std::string(directory) + "/few-debts.csv";
    writeDebts(debts, 1'000);
    writeDebts(fewDebts, 10);
    const std::vector<const char*> eachDebt{CAMBIX_CONVERTIR, "--csv",           "--separador", ",",
                                            "--intereses",    "legal",           ":2024-12-31", "--columna",
                                            "Importe",        "--columna-desde", "Vencimiento"};
    const std::string awkYears =
        std::string(kAwkDays) + "BEGIN { FS = \";\"; split(\"" + kAwkRates
        + "\", r, \" \") } "
          "NR > 1 { split($3, d, \"-\"); p = $2; gsub(/\\./, \"\", p); sub(/,/, \".\", p); "
          "start = days(d[1], d[2], d[3]) + 1; total = 0; "
          "for (y = d[1] + 0; y <= 2024; y++) { first = y == d[1] ? start : days(y, 1, 1); "
          "n = days(y, 12, 31) - first + 1; i = p * r[y - 1984] * n / (100 * base(y)); total += i; "
          "printf \"%d;%d;%d;%.2f;%.2f\\n\", NR, y, n, p, i } printf \"%d;Total;%.2f\\n\", NR, total }";
    const std::vector<const char*> awkEachDebt{"mawk", awkYears.c_str()};
    const std::optional<bool> debtsMet =
        timedAndFlat("a CSV of 1000 debts, each to 2024-12-31", "10 and 1000 debts", eachDebt, awkEachDebt, fewDebts,
                     debts, runs, kInterestTimeTarget);
    if (!debtsMet)
        return 1;
    met = met && *debtsMet;

    const auto [smallKiB, largeKiB] = peaks(ours, thousand, million);
    const long difference = largeKiB - smallKiB;
    met = met && std::labs(difference) <= kMemoryToleranceKiB;
    std::printf("peak memory: 10^3 lines %ld KiB, 10^6 lines %ld KiB, difference %ld KiB (target within %ld KiB)\n",
                smallKiB, largeKiB, difference, kMemoryToleranceKiB);

    constexpr double kWordsTarget = 4;
    constexpr int kLedgerLines = 20'000;
    constexpr int kDistinctLines = 5'000;
    const std::string ledger = std::string(directory) + "/ledger.txt";
    const std::string longLedger = std::string(directory) + "/long-ledger.txt";
    const std::string distinct = std::string(directory) + "/distinct.txt";
    writeLedger(ledger, kLedgerLines);
    writeLedger(longLedger, 10 * kLedgerLines);
    writeAmounts(distinct, kDistinctLines);
    const std::vector<const char*> inWords{CAMBIX_CONVERTIR, "--separador", ".", "--en-letra"};
    std::printf("amounts in words (--en-letra), both cores, best of 3 runs, against one libnumbertext call per "
                "amount on one core\n");
    struct WordsInput {
        const char* name;
        const std::string& path;
        int lines;
        bool targeted;
    };
    for (const WordsInput& input :
         {WordsInput{"a ledger of 300 recurring amounts and 1 in 10 one-off", ledger, kLedgerLines, true},
          WordsInput{"all distinct amounts", distinct, kDistinctLines, false}}) {
        const double before = wordsOneByOne(input.path, 1'000);
        double best = 1e300;
        for (int i = 0; i < 3; ++i) {
            const Sample sample = runOnce(inWords, input.path, "/dev/null", true);
            if (!sample.ok) {
                std::printf("could not run %s --en-letra\n", CAMBIX_CONVERTIR);
                return 1;
            }
            best = std::min(best, sample.milliseconds);
        }
        const double now = input.lines / (best / 1000);
        const double ratio = now / before;
        if (input.targeted)
            met = met && ratio >= kWordsTarget;
        std::printf("  %s, %d lines: before %.0f amounts/s, now %.0f amounts/s, ratio %.1fx", input.name, input.lines,
                    before, now, ratio);
        if (input.targeted)
            std::printf(" (target >= %.0fx)\n", kWordsTarget);
        else
            std::printf(" (two cores at most)\n");
    }
    const long ledgerKiB = runOnce(inWords, ledger, "/dev/null", true).peakKiB;
    const long longLedgerKiB = runOnce(inWords, longLedger, "/dev/null", true).peakKiB;
    std::printf("  peak memory with --en-letra: ledger of %d lines %ld KiB, of %d lines %ld KiB (the words "
                "remembered are bounded)\n",
                kLedgerLines, ledgerKiB, 10 * kLedgerLines, longLedgerKiB);

    for (const std::string& path :
         {million, thousand, oursOut, awkOut, datedLedger, shortDatedLedger, ledger, longLedger, distinct, documents,
          fewDocuments, manyDocuments, oneDocument, awkPayments, awkYearOfPayments, debts, fewDebts})
        std::remove(path.c_str());
    rmdir(directory);
    std::printf("targets %s\n", met ? "met" : "NOT met");
    return 0;
}
