// SPDX-License-Identifier: MIT
// CSV after RFC 4180, read as a small state machine that tells its caller
// what each stretch of bytes is: part of a field, the end of a field, the
// end of a record. It keeps no field and writes nothing: the caller decides
// what to echo, keep, convert or refuse. Every input byte reaches the
// caller exactly once, in order, either in a text() run, as the delimiter
// of a fieldEnd(), as the terminator of a recordEnd() or blankLine(), or
// in a preamble().
//
// The input may start with a preamble: lines before the first record
// (a title, a date) that are no CSV. They end as records do, at LF, CR LF
// or a lone CR, but quotes mean nothing in them.
//
// What it accepts beyond the RFC, as spreadsheets write it, and as the
// csv-core crate reads it:
//  - LF and a lone CR (old Mac files) end a record as well as CRLF does;
//    inside quotes all three are data. Lines are counted the same way: a
//    CRLF is one line end;
//  - a quote inside an unquoted field is data ("12"" is 12");
//  - text after a closing quote ("12"3) is kept as data, and the field is
//    reported as not well formed.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace cli {

class CsvReader {
public:
    // A reader whose input starts with `preambleLines` lines of preamble.
    explicit CsvReader(char delimiter, long preambleLines = 0)
        : delimiter_(delimiter)
        , state_(preambleLines > 0 ? State::Preamble : State::RecordStart)
        , preambleLeft_(preambleLines)
    {
        for (char c : {delimiter, '\r', '\n'})
            endsRun_[static_cast<unsigned char>(c)] = true;
    }

    // Reads the next bytes of the input, calling on `handler`:
    //   text(bytes, isContent)  bytes of the current field; isContent is
    //                           false for the quotes that are syntax
    //   fieldEnd(wellFormed)    the delimiter ended the field
    //   recordEnd(terminator, wellFormed)
    //                           "\n", "\r\n", "\r", or at the end of the
    //                           input "", ended the field and its record
    //   blankLine(terminator)   a line with nothing on it, not a record
    //   preamble(bytes)         bytes of a preamble line, its end included
    //   preambleEnd()           the preamble's last line ended
    template <class Handler>
    void read(std::string_view input, Handler& handler);

    enum class End {
        Complete,
        OpenQuote,    // a quoted field is still open: its record has had its text() but gets no recordEnd()
        ShortPreamble // the input ended before the preamble did
    };
    // The end of the input. A preamble line without its end counts as a
    // line.
    template <class Handler>
    End finish(Handler& handler);

    long recordLine() const { return recordLine_; } // where the current or last record started, from 1
    bool inPreamble() const { return state_ == State::Preamble || state_ == State::PreambleCarriageReturn; }
    long preambleLinesRead() const { return preambleRead_; }

private:
    enum class State : std::uint8_t {
        Preamble,               // in a preamble line
        PreambleCarriageReturn, // a preamble line ended in CR: alone, or the start of a CRLF
        RecordStart,            // nothing of a record yet
        FieldStart,             // after a delimiter
        Unquoted,               // in a field that did not open with a quote
        Quoted,                 // inside quotes
        QuoteInQuoted,          // a quote inside quotes: closing, or the first of two
        CarriageReturn          // a CR outside quotes: alone, or the start of a CRLF
    };

    template <class Handler>
    void endRecord(std::string_view terminator, State before, Handler& handler)
    {
        if (before == State::RecordStart) {
            handler.blankLine(terminator);
        } else {
            handler.recordEnd(terminator, wellFormed_);
            wellFormed_ = true;
        }
        state_ = State::RecordStart;
    }

    template <class Handler>
    void endPreambleLine(Handler& handler)
    {
        ++line_;
        ++preambleRead_;
        preambleLineOpen_ = false;
        state_ = --preambleLeft_ > 0 ? State::Preamble : State::RecordStart;
        if (state_ == State::RecordStart)
            handler.preambleEnd();
    }

    template <class Handler>
    std::size_t readPreamble(std::string_view input, Handler& handler);

    void startRecord()
    {
        if (state_ == State::RecordStart)
            recordLine_ = line_;
    }

    char delimiter_;
    std::array<bool, 256> endsRun_{};
    State state_;
    State beforeCarriageReturn_ = State::RecordStart;
    bool wellFormed_ = true;
    bool quotedAfterCr_ = false; // inside quotes, the last byte was a CR
    long preambleLeft_;
    long preambleRead_ = 0;
    bool preambleLineOpen_ = false;
    long line_ = 1;
    long recordLine_ = 1;
};

// The preamble's bytes at the start of `input`, up to the end of its last
// line; how many there were.
template <class Handler>
std::size_t CsvReader::readPreamble(std::string_view input, Handler& handler)
{
    std::size_t i = 0;
    while (i < input.size() && inPreamble()) {
        if (state_ == State::PreambleCarriageReturn) {
            if (input[i] == '\n')
                handler.preamble(input.substr(i++, 1));
            endPreambleLine(handler);
            continue;
        }
        const std::size_t end = input.find_first_of("\r\n", i);
        const std::size_t length = end == std::string_view::npos ? input.size() - i : end + 1 - i;
        handler.preamble(input.substr(i, length));
        i += length;
        preambleLineOpen_ = end == std::string_view::npos;
        if (!preambleLineOpen_ && input[end] == '\r')
            state_ = State::PreambleCarriageReturn;
        else if (!preambleLineOpen_)
            endPreambleLine(handler);
    }
    return i;
}

template <class Handler>
void CsvReader::read(std::string_view input, Handler& handler)
{
    std::size_t i = inPreamble() ? readPreamble(input, handler) : 0;
    const std::size_t size = input.size();
    while (i < size) {
        const char c = input[i];
        switch (state_) {
        case State::CarriageReturn:
            if (c == '\n') {
                ++i;
                endRecord("\r\n", beforeCarriageReturn_, handler);
                continue;
            }
            // A carriage return alone ended the record; this byte starts
            // the next one.
            endRecord("\r", beforeCarriageReturn_, handler);
            continue;
        case State::Quoted: {
            // Up to the next quote, line ends included.
            std::size_t end = i;
            while (end < size && input[end] != '"') {
                const char b = input[end];
                line_ += b == '\r' || (b == '\n' && !quotedAfterCr_);
                quotedAfterCr_ = b == '\r';
                ++end;
            }
            if (end > i)
                handler.text(input.substr(i, end - i), true);
            if (end < size) {
                handler.text(input.substr(end, 1), false);
                state_ = State::QuoteInQuoted;
                ++end;
            }
            i = end;
            continue;
        }
        default: break;
        }

        if (c == '\r') {
            ++line_;
            beforeCarriageReturn_ = state_;
            state_ = State::CarriageReturn;
            ++i;
            continue;
        }
        if (c == '\n') {
            ++line_;
            ++i;
            endRecord("\n", state_, handler);
            continue;
        }
        startRecord();
        if (c == delimiter_) {
            handler.fieldEnd(wellFormed_);
            wellFormed_ = true;
            state_ = State::FieldStart;
            ++i;
            continue;
        }
        if (c == '"' && state_ != State::Unquoted) {
            if (state_ == State::QuoteInQuoted) {
                // The second of two quotes: one quote of the content.
                handler.text(input.substr(i, 1), true);
            } else {
                handler.text(input.substr(i, 1), false);
            }
            state_ = State::Quoted;
            quotedAfterCr_ = false;
            ++i;
            continue;
        }
        if (state_ == State::QuoteInQuoted)
            wellFormed_ = false; // "12"3
        state_ = State::Unquoted;
        // A run of plain bytes, up to whatever can end it.
        std::size_t end = i + 1;
        while (end < size && !endsRun_[static_cast<unsigned char>(input[end])])
            ++end;
        handler.text(input.substr(i, end - i), true);
        i = end;
    }
}

template <class Handler>
CsvReader::End CsvReader::finish(Handler& handler)
{
    switch (state_) {
    case State::Preamble:
    case State::PreambleCarriageReturn:
        if (state_ == State::PreambleCarriageReturn || preambleLineOpen_)
            endPreambleLine(handler);
        return inPreamble() ? End::ShortPreamble : End::Complete;
    case State::RecordStart: return End::Complete;
    case State::Quoted: return End::OpenQuote;
    case State::CarriageReturn: endRecord("\r", beforeCarriageReturn_, handler); return End::Complete;
    default: endRecord("", state_, handler); return End::Complete;
    }
}

} // namespace cli
