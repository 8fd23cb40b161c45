// The worker that runs tasks ahead of the passes that need them: in order, one at a time; a task
// taken back before it began never runs; one begun is waited for and its writes are seen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "core/Worker.h"

using fw::Worker;

TEST(Worker, RunsInOrderAndATaskTakenBackNeverRuns) {
    Worker worker;
    std::atomic<bool> release{false};
    std::atomic<bool> firstBegun{false};
    std::string ran;  // written by the worker, read after wait()
    auto first = worker.post([&] {
        firstBegun = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ran += "1";
    });
    auto second = worker.post([&] { ran += "2"; });
    auto third = worker.post([&] { ran += "3"; });
    ASSERT_TRUE(first && second && third);
    while (!firstBegun) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    EXPECT_FALSE(worker.withdraw(first)) << "begun: it is waited for instead";
    EXPECT_TRUE(worker.withdraw(second));
    release = true;
    worker.wait(first);
    worker.wait(third);
    EXPECT_EQ(ran, "13");
    worker.wait(second);  // taken back: nothing to wait for

    // Stopped with tasks waiting, it runs none of them; a later post starts it anew.
    std::atomic<bool> hold{true};
    auto blocking = worker.post([&] {
        while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    auto queued = worker.post([&] { ran += "4"; });
    std::thread stopper([&] { worker.stop(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    hold = false;
    stopper.join();
    EXPECT_EQ(ran, "13");
    auto after = worker.post([&] { ran += "5"; });
    worker.wait(after);
    EXPECT_EQ(ran, "135");
}
