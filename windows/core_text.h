// SPDX-License-Identifier: MIT
// The core's texts as the windows show them.
#pragma once

#include <QString>

#include <string_view>

// The libraries' messages start in lower case, to follow a file's or a
// field's name; a box starts a sentence.
inline QString sentence(std::string_view message)
{
    QString text = QString::fromUtf8(message.data(), qsizetype(message.size()));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
