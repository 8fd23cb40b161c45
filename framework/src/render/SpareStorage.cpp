/*
 * Keeps one block of pixel storage that a worker thread allocates and pre-touches in the
 * background, so that a later take can hand it over ready to write. The caller's thread and the
 * worker never touch storage_ at the same time because take and drop join the worker first.
 */
#include "render/SpareStorage.h"

#include <new>
#include <system_error>

namespace fw::render {

SpareStorage::~SpareStorage() { drop(); }

void SpareStorage::prepare(size_t pixels) {
    // Joins any earlier worker before starting another, so two threads never write storage_ at
    // once.
    drop();
    if (pixels == 0) return;
    capacity_ = pixels;
    try {
        // Only the worker touches storage_ until it is joined.
        worker_ = std::thread([this, pixels] {
            // With nothrow, a failed allocation leaves storage_ null; take then clears capacity_
            // and returns null.
            storage_.reset(new (std::nothrow) uint32_t[pixels]);
            if (!storage_) return;
            constexpr size_t kPagePixels = 4096 / sizeof(uint32_t);
            // Writing one word per 4096-byte page makes the kernel back every page now, and
            // volatile keeps these stores from being dropped.
            auto* words = reinterpret_cast<volatile uint32_t*>(storage_.get());
            for (size_t at = 0; at < pixels; at += kPagePixels) words[at] = 0;
        });
    } catch (const std::system_error&) {
        capacity_ = 0;  // nothing made: surfaces allocate their own
    }
}

std::unique_ptr<uint32_t[]> SpareStorage::take(size_t pixels, size_t& capacity) {
    // A request larger than what was prepared returns at once, without waiting for the worker.
    if (capacity_ == 0 || pixels > capacity_) return nullptr;
    if (worker_.joinable()) worker_.join();
    if (!storage_) {
        capacity_ = 0;
        return nullptr;
    }
    capacity = capacity_;
    capacity_ = 0;
    return std::move(storage_);
}

void SpareStorage::drop() {
    if (worker_.joinable()) worker_.join();
    storage_.reset();
    capacity_ = 0;
}

}  // namespace fw::render
