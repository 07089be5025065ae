// SPDX-License-Identifier: MIT
#include "cli/ipc_data.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace cli {
namespace {

// QCoreApplication::applicationName() as the windows set it.
constexpr std::string_view kApplicationName = "Cambix";

// A data file of a few hundred months is a few kilobytes; anything this
// large is not one, and is not read whole.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(4) << 20;

std::filesystem::path pathOf(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The text of a file, or why it could not be read.
std::optional<std::string> readWhole(const std::filesystem::path& path, std::string& why)
{
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure)) {
        why = "es una carpeta, no un fichero";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    if (!failure && size > kMaxFileBytes) {
        why = "pasa de 4 MiB: no es un fichero de IPC";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = std::string("no se puede leer: ") + std::strerror(errno ? errno : ENOENT);
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        why = "no se puede leer";
        return std::nullopt;
    }
    return text;
}

// The figures that come with the program, as every text that names them says.
constexpr std::string_view kShippedData = "del INE que trae Cambix";

} // namespace

std::optional<std::filesystem::path> userDataFolder()
{
#ifdef _WIN32
    if (const wchar_t* appData = ::_wgetenv(L"APPDATA"); appData && *appData)
        return std::filesystem::path(appData) / kApplicationName;
    return std::nullopt;
#else
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules
    // ask; the windows do the same (windows/ipc_source.cpp).
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return std::filesystem::path(dataHome) / kApplicationName;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share" / kApplicationName;
    return std::nullopt;
#endif
}

IpcData loadIpcData(std::string_view option)
{
    IpcData data;
    std::filesystem::path path;
    if (!option.empty()) {
        path = pathOf(option);
        data.file = std::string(option);
    } else {
        const std::optional<std::filesystem::path> folder = userDataFolder();
        std::error_code failure;
        if (!folder || !std::filesystem::exists(*folder / kUserIpcFile, failure)) {
            data.series = price_index::Series::shipped();
            return data;
        }
        path = *folder / kUserIpcFile;
        const std::u8string name = path.u8string();
        data.file.assign(name.begin(), name.end());
    }
    std::string why;
    const std::optional<std::string> text = readWhole(path, why);
    if (!text) {
        data.error = "el fichero de IPC " + data.file + " " + why + ".";
        return data;
    }
    const price_index::Result<price_index::DataFile> file = price_index::readDataFile(*text);
    if (!file) {
        data.error = data.file + ": " + price_index::message(file.error());
        return data;
    }
    const price_index::Result<price_index::Series> series = price_index::Series::shipped().extendedWith(*file);
    if (!series) {
        data.error = data.file + ": " + price_index::message(series.error());
        return data;
    }
    data.series = *series;
    return data;
}

std::string ipcDataText(const IpcData& data)
{
    if (!data.series)
        return "  IPC: no se puede usar: " + data.error + "\n";
    const price_index::Month shipped = price_index::Series::shipped().last();
    const price_index::Series& series = *data.series;
    std::string text = "  IPC: de " + price_index::spanishText(series.first()) + " a "
                       + price_index::spanishText(series.last()) + "\n       datos: ";
    if (series.last() == shipped)
        text += "los " + std::string(kShippedData) + "\n";
    else
        text += "los " + std::string(kShippedData) + " hasta " + price_index::spanishText(shipped)
                + ", y después\n       los de " + data.file + "\n";
    return text + "       «Elaboración propia con datos extraídos del sitio web del INE: www.ine.es»,\n"
           + "       con el índice de " + price_index::spanishText(series.last()) + " como último\n";
}

std::string ipcSourceText(const IpcData& data)
{
    const price_index::Month shipped = price_index::Series::shipped().last();
    const price_index::Month last = data.series->last();
    if (last == shipped)
        return "datos " + std::string(kShippedData) + ", hasta " + price_index::spanishText(shipped);
    return "datos " + std::string(kShippedData) + " hasta " + price_index::spanishText(shipped) + ", y de " + data.file
           + " hasta " + price_index::spanishText(last);
}

} // namespace cli
