// SPDX-License-Identifier: MIT
#include "cli/ipc_data.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace cli {
namespace {

// QCoreApplication::applicationName() as the windows set it.
constexpr std::string_view kApplicationName = "Cambix";

// A data file of a few hundred months is a few kilobytes; anything larger
// than this is not one. The limit is on what is read, a piece at a time, so
// that memory stays flat whatever comes: /dev/zero, a pipe, a file growing.
constexpr std::size_t kMaxFileBytes = std::size_t(4) << 20;
constexpr std::size_t kPieceBytes = std::size_t(64) << 10;

// A narrow string would be read in the system's own code page on Windows. Char8_t text is defined
// to be UTF-8 on every platform, so a name such as "índices.csv" keeps its accents.
std::filesystem::path pathOf(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The text of a file, or why it could not be read.
std::optional<std::string> readWhole(const std::filesystem::path& path, std::string& why)
{
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure)) {
        why = "es una carpeta, no un fichero.";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = std::string("no se puede leer: ") + std::strerror(errno ? errno : ENOENT) + ".";
        return std::nullopt;
    }
    std::string text;
    std::vector<char> piece(kPieceBytes);
    // One byte past the limit tells a file of exactly 4 MiB from a larger one.
    while (file && text.size() <= kMaxFileBytes) {
        file.read(piece.data(), std::streamsize(std::min(piece.size(), kMaxFileBytes + 1 - text.size())));
        text.append(piece.data(), std::size_t(file.gcount()));
    }
    if (text.size() > kMaxFileBytes) {
        why = "pasa de 4 MiB: no es un fichero de IPC.";
        return std::nullopt;
    }
    if (file.bad()) {
        why = "no se puede leer.";
        return std::nullopt;
    }
    return text;
}

// The refusal, without its full stop, to go on in a sentence.
std::string_view withoutFullStop(std::string_view text)
{
    if (!text.empty() && text.back() == '.')
        text.remove_suffix(1);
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
    // ask; the windows find the file through this function too.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return std::filesystem::path(dataHome) / kApplicationName;
    // A missing or relative HOME gives no folder at all, so the result never depends on the
    // current directory.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share" / kApplicationName;
    return std::nullopt;
#endif
}

IpcFile readIpcFile(const std::filesystem::path& path)
{
    IpcFile result;
    const std::optional<std::string> text = readWhole(path, result.refusal);
    if (!text) {
        result.unread = true;
        return result;
    }
    const price_index::Result<price_index::DataFile> file = price_index::readDataFile(*text);
    if (!file) {
        result.refusal = price_index::message(file.error());
        return result;
    }
    const price_index::Result<price_index::Series> series = price_index::Series::shipped().extendedWith(*file);
    if (!series) {
        result.refusal = price_index::message(series.error());
        return result;
    }
    result.series = *series;
    return result;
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
    IpcFile file = readIpcFile(path);
    if (file.series) {
        data.series = std::move(file.series);
    } else if (!option.empty()) {
        data.error =
            file.unread ? "el fichero de IPC " + data.file + " " + file.refusal : data.file + ": " + file.refusal;
    } else {
        data.series = price_index::Series::shipped();
        data.refusal = std::move(file.refusal);
    }
    return data;
}

std::string ipcDataWarning(const IpcData& data)
{
    if (data.refusal.empty())
        return {};
    return "no se usa el fichero de IPC " + data.file + ": " + std::string(withoutFullStop(data.refusal))
           + "; se usan los datos " + std::string(kShippedData) + ", hasta "
           + price_index::spanishText(price_index::Series::shipped().last()) + ".";
}

std::string monthMessage(const IpcData& data, const price_index::Error& error)
{
    std::string text = price_index::message(error);
    if (!data.refusal.empty() && error.fault == price_index::Fault::MonthOutOfRange
        && error.month > price_index::Series::shipped().last())
        text += " No se usa el fichero de IPC " + data.file + ": " + data.refusal;
    return text;
}

std::string ipcDataText(const IpcData& data)
{
    if (!data.series)
        return "  IPC: no se puede usar: " + data.error + "\n";
    const price_index::Month shipped = price_index::Series::shipped().last();
    const price_index::Series& series = *data.series;
    std::string text = "  IPC: de " + price_index::spanishText(series.first()) + " a "
                       + price_index::spanishText(series.last()) + "\n       datos: ";
    if (!data.refusal.empty())
        text += "los " + std::string(kShippedData) + "; no se usa " + data.file + ":\n       " + data.refusal + "\n";
    else if (series.last() == shipped)
        text += "los " + std::string(kShippedData) + "\n";
    else
        text += "los " + std::string(kShippedData) + " hasta " + price_index::spanishText(shipped)
                + ", y después\n       los de " + data.file + "\n";
    return text + "       «" + std::string(price_index::kAttribution) + "»,\n" + "       con el índice de "
           + price_index::spanishText(series.last()) + " como último\n";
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
