// SPDX-License-Identifier: MIT
// --en-letra's words, worked out ahead on every core, and remembered.
//
// libnumbertext takes a good part of a millisecond to write an amount in
// words, some thousand times what converting it takes. So the words of an
// amount seen lately are taken from a bounded cache; the others are left
// as a gap in the output, and worked out by a second thread while the
// stream reads on. Everything put after a gap, on standard output or as a
// message for standard error, waits in order behind it, put by put; when a
// batch of gaps is full, or the output is flushed, this thread helps with
// what is left of it, and the waiting output goes out exactly as it would
// have gone without the wait. At most a batch of gaps and a bounded amount
// of output wait: memory stays flat on any input.
//
// libnumbertext's Soros interpreter keeps scratch state: each thread has a
// words::Writer of its own, and only this thread touches the cache and the
// output.
#pragma once

#include "cli/amounts.h"
#include "cli/encoding.h"
#include "cli/output.h"
#include "conversion/legal.h"
#include "conversion/words.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace cli {

class WordsAhead final : public Queue {
public:
    // `writer` is this thread's; the others load the same rules file.
    WordsAhead(words::Writer& writer, const legal::Plan& plan, Encoding encoding, Output& out, Reporter& reporter);
    ~WordsAhead();
    WordsAhead(const WordsAhead&) = delete;
    WordsAhead& operator=(const WordsAhead&) = delete;

    // Puts `figure`'s words through `form` (see Amounts::putInWords), now
    // or, in the output's order, once they are written.
    void put(std::string_view figure, WordsForm form, char delimiter);

    // Queue: what waits behind the gaps.
    void put(std::string_view bytes) override;
    void say(std::string_view text) override;
    void catchUp() override;

private:
    struct Job {
        std::string figure;
        std::string words; // in UTF-8, as the writer wrote them
        bool written = false;
    };
    struct Item {
        enum class Kind : std::uint8_t { Out, Error, Words } kind;
        char delimiter = 0;
        std::uint32_t size = 0; // of its bytes, or the job of a gap
        WordsForm form = nullptr;
    };
    struct Known {
        std::string words; // in the input's encoding
        bool written = false;
    };

    const Known* cached(const std::string& figure);
    Known& remember(std::string figure, Known known);
    void gap(std::string_view figure, WordsForm form, char delimiter);
    void wait();
    void startWorkers();
    void work();
    // Takes the next job of the batch and writes it; false when none is left.
    bool takeJob(words::Writer& writer, std::unique_lock<std::mutex>& lock);

    words::Writer& writer_;
    const legal::Plan& plan_;
    Encoding encoding_;
    Output& out_;
    Reporter& reporter_;

    // Two generations of words already written: when the newer is full it
    // becomes the older, and what is found in the older comes back.
    std::unordered_map<std::string, Known> newer_;
    std::unordered_map<std::string, Known> older_;
    std::string figure_; // scratch for lookups
    Known hit_;          // the words of a figure found, while they are put

    // The output waiting behind the gaps, on this thread only.
    bool waiting_ = false;
    std::string bytes_;
    std::vector<Item> items_;
    std::unordered_map<std::string, std::uint32_t> inBatch_; // figure -> job
    std::vector<Known> batchWords_;                          // of each job, once written

    // The batch, shared with the workers under `mutex_`: jobs [0, queued_)
    // are published, [0, next_) taken, and `done_` of them written.
    std::vector<Job> jobs_;
    std::mutex mutex_;
    std::condition_variable moreWork_;
    std::condition_variable allDone_;
    std::size_t queued_ = 0;
    std::size_t next_ = 0;
    std::size_t done_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace cli
