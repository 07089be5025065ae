// The command line of cambix-convertir, read into a plan for the converter
// and the choices of how to stream. Everything the user can get wrong here
// is a usage error (exit status 2), reported before any input is read.
#pragma once

#include "conversion/legal.h"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

inline constexpr std::string_view kProgram = "cambix-convertir";

struct Options {
    legal::Plan plan;
    std::vector<std::string_view> amounts; // from the arguments, in order
    bool csv = false;
    char delimiter = ';';
    long columnNumber = 1;  // 1-based; 0 when the column is named
    std::string columnName; // a header's field
    bool help = false;
    bool version = false;
};

struct Parsed {
    Options options;
    std::string error; // a usage error, in Spanish; empty when none
};

// `localeSeparator` is the decimal separator used when --separador is not
// given: the caller reads it from the user's locale.
Parsed parseOptions(int argc, char** argv, char localeSeparator);

// The help text for these options: what --ayuda prints, with the
// directions, rate and triangulation in force.
std::string helpText(const Options& options);

} // namespace cli
