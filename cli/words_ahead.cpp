// SPDX-License-Identifier: MIT
#include "cli/words_ahead.h"

#include <algorithm>
#include <utility>

namespace cli {
namespace {

// Gaps in a batch: enough that both threads stay busy between catch-ups,
// few enough that a batch waits a fraction of a second at most.
constexpr std::size_t kBatch = 256;
// What may wait behind the gaps, in bytes and in puts, before catching up.
constexpr std::size_t kMaxWaitingBytes = std::size_t(1) << 20;
constexpr std::size_t kMaxWaitingItems = std::size_t(1) << 16;
// Figures in each of the cache's two generations: a ledger's recurring
// amounts fit many times over, in a megabyte or two.
constexpr std::size_t kGeneration = 4096;

#ifndef CAMBIX_ONE_THREAD
unsigned workerCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores, 2u, 4u) - 1;
}
#endif

} // namespace

WordsAhead::WordsAhead(words::Writer& writer, const legal::Plan& plan, Encoding encoding, Output& out,
                       Reporter& reporter)
    : writer_(writer)
    , plan_(plan)
    , encoding_(encoding)
    , out_(out)
    , reporter_(reporter)
    , batchWords_(kBatch)
    , jobs_(kBatch)
{}

WordsAhead::~WordsAhead()
{
    catchUp();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    moreWork_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

const WordsAhead::Known* WordsAhead::cached(const std::string& figure)
{
    if (const auto found = newer_.find(figure); found != newer_.end())
        return &found->second;
    const auto found = older_.find(figure);
    if (found == older_.end())
        return nullptr;
    auto node = older_.extract(found);
    return &remember(std::move(node.key()), std::move(node.mapped()));
}

WordsAhead::Known& WordsAhead::remember(std::string figure, Known known)
{
    if (newer_.size() >= kGeneration) {
        older_ = std::move(newer_);
        newer_.clear();
    }
    return newer_.insert_or_assign(std::move(figure), std::move(known)).first->second;
}

void WordsAhead::put(std::string_view figure, WordsForm form, char delimiter)
{
    figure_.assign(figure);
    const Known* known = cached(figure_);
    if (!known) {
        gap(figure, form, delimiter);
        return;
    }
    // Putting may catch up, which changes the cache: the words are copied.
    hit_ = *known;
    form(out_, figure, hit_.written ? &hit_.words : nullptr, delimiter);
}

void WordsAhead::gap(std::string_view figure, WordsForm form, char delimiter)
{
    const auto [inBatch, added] = inBatch_.try_emplace(figure_, std::uint32_t(queued_));
    const std::uint32_t job = inBatch->second;
    if (added) {
        jobs_[job].figure.assign(figure);
        {
            const std::lock_guard lock(mutex_);
            ++queued_;
        }
        moreWork_.notify_one();
        // A lone amount, or one line at a time at a terminal, is written
        // here; threads start when there is work to share.
        if (queued_ == 2 && workers_.empty())
            startWorkers();
    }
    items_.push_back({Item::Kind::Words, delimiter, job, form});
    if (!waiting_) {
        waiting_ = true;
        out_.waitBehind(this);
        reporter_.waitBehind(this);
    }
    if (queued_ == kBatch)
        catchUp();
}

void WordsAhead::put(std::string_view bytes)
{
    items_.push_back({Item::Kind::Out, 0, std::uint32_t(bytes.size()), nullptr});
    bytes_.append(bytes);
    if (bytes_.size() >= kMaxWaitingBytes || items_.size() >= kMaxWaitingItems)
        catchUp();
}

void WordsAhead::say(std::string_view text)
{
    items_.push_back({Item::Kind::Error, 0, std::uint32_t(text.size()), nullptr});
    bytes_.append(text);
    if (bytes_.size() >= kMaxWaitingBytes || items_.size() >= kMaxWaitingItems)
        catchUp();
}

void WordsAhead::catchUp()
{
    if (!waiting_)
        return;
    wait();
    waiting_ = false;
    out_.waitBehind(nullptr);
    reporter_.waitBehind(nullptr);

    const std::size_t jobs = queued_;
    for (std::size_t i = 0; i < jobs; ++i) {
        Known& known = batchWords_[i];
        known.words.clear();
        known.written = jobs_[i].written;
        if (known.written)
            appendInEncoding(known.words, jobs_[i].words, encoding_);
    }
    // Put by put, as it would have gone out without the wait: the output
    // fills and flushes at the same places, and a message that standard
    // output could not be written comes where it always came.
    std::size_t offset = 0;
    for (const Item& item : items_) {
        const std::string_view bytes = std::string_view(bytes_).substr(offset, item.size);
        switch (item.kind) {
        case Item::Kind::Out:
            out_.put(bytes);
            offset += item.size;
            break;
        case Item::Kind::Error:
            reporter_.say(bytes);
            offset += item.size;
            break;
        case Item::Kind::Words: {
            const Known& known = batchWords_[item.size];
            item.form(out_, jobs_[item.size].figure, known.written ? &known.words : nullptr, item.delimiter);
            break;
        }
        }
    }
    items_.clear();
    bytes_.clear();
    inBatch_.clear();
    for (std::size_t i = 0; i < jobs; ++i)
        remember(jobs_[i].figure, std::move(batchWords_[i]));
    const std::lock_guard lock(mutex_);
    queued_ = next_ = done_ = 0;
}

// This thread takes its share of the batch, then waits for the others'.
void WordsAhead::wait()
{
    std::unique_lock lock(mutex_);
    while (takeJob(writer_, lock)) {
    }
    allDone_.wait(lock, [this] { return done_ == queued_; });
}

bool WordsAhead::takeJob(words::Writer& writer, std::unique_lock<std::mutex>& lock)
{
    if (next_ >= queued_)
        return false;
    Job& job = jobs_[next_++];
    lock.unlock();
    job.words.clear();
    job.written = writer.write(job.figure, plan_.decimalSeparator, *plan_.to, job.words);
    lock.lock();
    if (++done_ == queued_)
        allDone_.notify_all();
    return true;
}

void WordsAhead::startWorkers()
{
#ifndef CAMBIX_ONE_THREAD
    for (unsigned i = workerCount(); i > 0; --i)
        workers_.emplace_back(&WordsAhead::work, this);
#endif
}

void WordsAhead::work()
{
    // Loading the rules takes a few milliseconds: this thread's own copy is
    // loaded while the others go on. Without it, they do all the work.
    words::Writer writer(writer_.rulesFile());
    std::unique_lock lock(mutex_);
    if (!writer.available())
        return;
    for (;;) {
        moreWork_.wait(lock, [this] { return stopping_ || next_ < queued_; });
        if (!takeJob(writer, lock))
            return;
    }
}

} // namespace cli
