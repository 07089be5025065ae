// SPDX-License-Identifier: MIT
// The encodings a CSV or a list of amounts may come in, turned into UTF-8
// for what the program reads (header names, amounts) and shows (messages).
// The bytes written to standard output are always the input's own.
//
// Three encodings cover what Spanish users' files are written in: UTF-8,
// Windows-1252 (what Excel still writes for "CSV") and ISO-8859-15. The two
// single-byte ones are fixed tables, written out here rather than asked of
// iconv: the program must decode the same way on Windows, whose C library
// has no iconv, and must show every byte it cannot decode instead of
// stopping at it, which iconv does not do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

enum class Encoding { Utf8, Windows1252, Iso885915 };

// "utf-8", "windows-1252", "iso-8859-15" and their usual other spellings
// ("UTF8", "cp1252", "latin9"...), in any case; nothing for anything else.
std::optional<Encoding> encodingFromName(std::string_view name);

// Appends `text` in UTF-8. A byte that is not valid in the encoding (a
// broken UTF-8 sequence, a byte Windows-1252 leaves unassigned) is written
// as "\xNN"; so are control characters when `escapeControls` is set. The
// result is always valid UTF-8.
void appendUtf8(std::string& out, std::string_view text, Encoding encoding, bool escapeControls);

// Appends `utf8`, text of ours such as an amount in words, in `encoding`,
// so that it matches the bytes of the input around it. Its letters are all
// in Latin-1 ("á", "ñ"), which the two single-byte encodings hold at the
// same places; any other character would be written as "?".
void appendInEncoding(std::string& out, std::string_view utf8, Encoding encoding);

// True when `text` is plain ASCII, the same in every encoding here.
bool isAscii(std::string_view text);

} // namespace cli
