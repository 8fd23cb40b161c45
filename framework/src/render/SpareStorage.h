#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace fw::render {

// Pixel storage made ready on a worker before it is asked for: the first write to each page of
// new memory costs the kernel a page, a few milliseconds for a layer the size of the window,
// and the first frame (a cached picture that covers the stage) would pay them while the
// player waits. Made while the window opens, taken once by the loop's thread.
class SpareStorage {
public:
    SpareStorage() = default;
    ~SpareStorage();
    SpareStorage(const SpareStorage&) = delete;
    SpareStorage& operator=(const SpareStorage&) = delete;

    // Starts making storage of `pixels` pixels, its pages written, in place of any held.
    void prepare(size_t pixels);
    // The storage if it holds at least `pixels`, null otherwise; waits for the worker if it is
    // still making it (it has then done most of what allocating anew would cost). `capacity`
    // receives its size in pixels.
    std::unique_ptr<uint32_t[]> take(size_t pixels, size_t& capacity);
    // Lets go of the storage, waiting for the worker if it is still making it.
    void drop();

private:
    std::thread worker_;
    std::unique_ptr<uint32_t[]> storage_;
    size_t capacity_ = 0;
};

}  // namespace fw::render
