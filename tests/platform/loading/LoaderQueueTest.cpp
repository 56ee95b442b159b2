/*
 * Checks how a LoaderQueue runs its children: how many at once, in what order, and what it reports
 * upward. Queues nest, so appending a loader deep in a tree can start every queue above it, and
 * bytes, completion and cancelling pass between the levels. Scripted answers are handed out in the
 * order requests are sent, not by address, so each test must script them in the order it expects
 * the loads to start. Frames drive everything: an append or start marks a queue as loading, and
 * requests and events follow as the bed turns.
 */
#include "platform/loading/LoaderQueue.h"

#include <gtest/gtest.h>

#include "LoaderTestBed.h"
#include "platform/error/Error.h"
#include "platform/loading/BinaryLoader.h"
#include "platform/loading/TextLoader.h"

using namespace lumi;
using lumi::testing::LoaderEventLog;
using lumi::testing::LoaderTestBed;
using Lines = std::vector<std::string>;

namespace {

std::string url(int i) { return "http://assets.example/f" + std::to_string(i); }

// Lists requests in sending order. A load that is cancelled and started again appears twice, which
// the restart test relies on.
std::vector<std::string> sentUrls(const FakeHttpTransport& fake) {
    std::vector<std::string> urls;
    for (const auto& r : fake.sent()) urls.push_back(r.url);
    return urls;
}

}  // namespace

TEST(LoaderQueueTest, twelve_loaders_on_eight_connections_start_in_order_and_a_failed_one_is_skipped) {
    LoaderTestBed bed;
    auto queue = std::make_shared<LoaderQueue>("assets.example_high_pri", 8, bed.context);
    EXPECT_EQ(queue->maxConnections(), 8);
    // Answers come back one a frame, in the order they were asked for; the fourth fails.
    for (int i = 0; i < 12; ++i) {
        // The last field delays answer i by i frames, so the first eight connections come free one
        // after another rather than all at once.
        FakeHttpAnswer answer{200, {}, "body" + std::to_string(i), i};
        // The 7 is the transport's error number, which should reach the queue's childError
        // listener unchanged.
        if (i == 3) answer.failure = HttpErrorEvent{HttpErrorKind::Io, 7, "refused"};
        // These four can start only after a connection has come free, so they need no delay of
        // their own.
        if (i >= 8) answer.delayFrames = 0;
        bed.fake->script(answer);
    }
    std::vector<std::shared_ptr<BinaryLoader>> loaders;
    for (int i = 0; i < 12; ++i) {
        loaders.push_back(bed.make<BinaryLoader>(url(i)));
        queue->append(loaders.back());
    }
    // The appends alone have started the queue. Listeners added below still miss nothing, because
    // the answers arrive with the frames.
    EXPECT_TRUE(queue->isLoading());
    Lines completed, failed;
    // The cast holds because every child here is a loader; a nested queue arrives as a LoaderItem
    // too and would make it invalid.
    queue->childComplete.add([&](const std::shared_ptr<LoaderItem>& c) { completed.push_back(std::static_pointer_cast<Loader>(c)->url()); });
    queue->childError.add([&](const std::shared_ptr<LoaderItem>& c, const LoaderError& e) {
        failed.push_back(std::static_pointer_cast<Loader>(c)->url() + " " + std::to_string(e.number));
    });
    int queueCompletions = 0;
    queue->complete.add([&] { ++queueCompletions; });
    bed.frame();
    EXPECT_EQ(sentUrls(*bed.fake).size(), 8u);
    EXPECT_EQ(queue->running(), 8);
    for (int frame = 0; frame < 20; ++frame) bed.frame();
    EXPECT_EQ(sentUrls(*bed.fake), (Lines{url(0), url(1), url(2), url(3), url(4), url(5), url(6), url(7), url(8), url(9),
                                         url(10), url(11)}));
    EXPECT_EQ(failed, (Lines{url(3) + " 7"}));
    EXPECT_EQ(completed.size(), 11u);
    EXPECT_EQ(queueCompletions, 1);
    EXPECT_FALSE(queue->isLoading());
    // A failed child counts as done, otherwise the fraction would stop short of 1.
    EXPECT_EQ(queue->progressFraction(), 1.0);
    const auto content = queue->content();
    // The failed child keeps an empty slot, so entry i still belongs to child i; callers that read
    // by position depend on this.
    ASSERT_EQ(content.list()->size(), 12u);
    EXPECT_TRUE((*content.list())[3].empty());
    EXPECT_EQ((*content.list())[11].bytes()->view(), "body11");
}

TEST(LoaderQueueTest, each_completion_starts_the_next_waiting_child) {
    LoaderTestBed bed;
    auto queue = std::make_shared<LoaderQueue>("q", 2, bed.context);
    bed.fake->script({200, {}, "a", 0});
    // The second answer holds its connection for five more frames, so the third request can only
    // be set off by the first one's completion.
    bed.fake->script({200, {}, "b", 5});
    bed.fake->script({200, {}, "c", 0});
    for (int i = 0; i < 3; ++i) queue->append(bed.make<BinaryLoader>(url(i)));
    bed.frame();
    EXPECT_EQ(sentUrls(*bed.fake), (Lines{url(0), url(1)}));
    bed.frame();  // the first answer frees a connection; the third starts on the next frame
    EXPECT_EQ(sentUrls(*bed.fake), (Lines{url(0), url(1), url(2)}));
}

TEST(LoaderQueueTest, a_root_of_two_parents_with_host_queues_sums_bytes_over_all_of_them) {
    LoaderTestBed bed;
    auto root = std::make_shared<LoaderQueue>("root", 8, bed.context);
    auto high = std::make_shared<LoaderQueue>("highPriorityParent", 8, bed.context);
    auto low = std::make_shared<LoaderQueue>("lowPriorityParent", 8, bed.context);
    root->append(high);
    root->append(low);
    auto hostA = std::make_shared<LoaderQueue>("a_high_pri", 8, bed.context);
    auto hostB = std::make_shared<LoaderQueue>("b_high_pri", 8, bed.context);
    auto hostC = std::make_shared<LoaderQueue>("a_low_pri", 8, bed.context);
    high->append(hostA);
    high->append(hostB);
    low->append(hostC);
    // Appending empty queues starts nothing; it takes a real loader somewhere below.
    EXPECT_FALSE(root->isLoading());
    const std::vector<int> sizes{100, 200, 300, 400};
    for (int size : sizes) {
        // The length header makes the totals known with the first chunk, before the bodies are
        // complete.
        FakeHttpAnswer answer{200, {{"Content-Length", std::to_string(size)}}, std::string(size, 'x')};
        answer.chunks = 2;
        bed.fake->script(answer);
    }
    hostA->append(bed.make<BinaryLoader>(url(0)));
    EXPECT_TRUE(root->isLoading());  // the append started every queue above it
    hostB->append(bed.make<BinaryLoader>(url(1)));
    hostC->append(bed.make<BinaryLoader>(url(2)));
    hostC->append(bed.make<BinaryLoader>(url(3)));
    std::vector<std::pair<uint64_t, uint64_t>> reports;
    root->progress.add([&](uint64_t loaded, uint64_t total) { reports.emplace_back(loaded, total); });
    // One frame brings the first of two chunks, half of every body: 50 + 100 + 150 + 200 = 500 of
    // 1000 bytes. The high branch holds the first two, so it stands at 150.
    bed.frame();
    EXPECT_EQ(root->bytesLoaded(), 500u);
    EXPECT_EQ(root->bytesTotal(), 1000u);
    EXPECT_EQ(high->bytesLoaded(), 150u);
    EXPECT_EQ(reports.back(), (std::pair<uint64_t, uint64_t>{500, 1000}));
    EXPECT_DOUBLE_EQ(root->progressFraction(), 0.5);
    // The second chunks finish all four loads, and completion climbs from the host queues through
    // both parents to the root within the same frame.
    bed.frame();
    EXPECT_EQ(root->bytesLoaded(), 1000u);
    EXPECT_EQ(root->state(), LoaderState::Complete);
    EXPECT_DOUBLE_EQ(root->progressFraction(), 1.0);
}

TEST(LoaderQueueTest, a_cancelled_parent_waits_and_its_loads_start_again_from_the_first_byte_while_the_root_loads) {
    LoaderTestBed bed;
    auto root = std::make_shared<LoaderQueue>("root", 8, bed.context);
    auto high = std::make_shared<LoaderQueue>("highPriorityParent", 8, bed.context);
    auto low = std::make_shared<LoaderQueue>("lowPriorityParent", 8, bed.context);
    root->append(high);
    root->append(low);
    auto lowHost = std::make_shared<LoaderQueue>("_low_pri", 8, bed.context);
    low->append(lowHost);
    for (int i = 0; i < 3; ++i) {
        // Ten bytes in five chunks make two bytes a frame, so the two frames below leave each
        // loader with four bytes, well inside its transfer.
        FakeHttpAnswer answer{200, {}, std::string(10, 'a' + i)};
        answer.chunks = 5;
        bed.fake->script(answer);
    }
    std::vector<std::shared_ptr<BinaryLoader>> loaders;
    for (int i = 0; i < 3; ++i) {
        loaders.push_back(bed.make<BinaryLoader>(url(i)));
        lowHost->append(loaders.back());
    }
    bed.frame(2);
    for (const auto& loader : loaders) EXPECT_EQ(loader->data().size(), 4u);
    // A normal-priority load arrives and pushes the low-priority ones back.
    bed.fake->script({200, {}, "urgent", 2});
    auto highHost = std::make_shared<LoaderQueue>("_high_pri", 8, bed.context);
    high->append(highHost);
    // The new load is in the tree before the low branch is cancelled, so the root still has work
    // and goes on loading.
    highHost->append(bed.make<BinaryLoader>(url(9)));
    low->cancel();
    EXPECT_EQ(bed.fake->cancelled(), 3);
    EXPECT_FALSE(low->isLoading());
    EXPECT_TRUE(root->isLoading());
    for (const auto& loader : loaders) {
        // Cancelling puts the loaders back to waiting instead of ending them, and drops the bytes
        // they had, so a restart can't append to old data.
        EXPECT_EQ(loader->state(), LoaderState::Waiting);
        EXPECT_TRUE(loader->data().empty());
    }
    // Capital letters tell the second answers from the first: had four old bytes survived, the
    // first body would begin with aaaa.
    for (int i = 0; i < 3; ++i) bed.fake->script({200, {}, std::string(10, 'A' + i)});
    bed.frame(8);
    EXPECT_EQ(sentUrls(*bed.fake), (Lines{url(0), url(1), url(2), url(9), url(0), url(1), url(2)}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loaders[i]->bytes()->view(), std::string(10, 'A' + i));
    EXPECT_EQ(root->state(), LoaderState::Complete);
}

TEST(LoaderQueueTest, a_removed_running_loader_is_cancelled_and_raises_nothing_more) {
    LoaderTestBed bed;
    auto queue = std::make_shared<LoaderQueue>("q", 8, bed.context);
    // Both answers are delayed by two frames, so both loads are still under way when one is
    // removed after the first.
    bed.fake->script({200, {}, "kept", 2});
    bed.fake->script({200, {}, "dropped", 2});
    auto kept = bed.make<BinaryLoader>(url(0));
    auto dropped = bed.make<BinaryLoader>(url(1));
    queue->append(kept);
    queue->append(dropped);
    LoaderEventLog log;
    log.watch(*dropped);
    bed.frame();
    // Events raised before the removal are allowed; the count taken here must not grow afterwards.
    const std::size_t seen = log.lines.size();
    // The first call finds the child and detaches it; the second finds nothing and returns false
    // without cancelling again.
    EXPECT_TRUE(queue->remove(dropped));
    EXPECT_FALSE(queue->remove(dropped));
    EXPECT_EQ(bed.fake->cancelled(), 1);
    EXPECT_EQ(dropped->parent(), nullptr);
    bed.frame(4);
    EXPECT_EQ(log.lines.size(), seen);
    // The removed child no longer counts, so the queue completes with the one it kept.
    EXPECT_EQ(queue->state(), LoaderState::Complete);
    EXPECT_EQ(queue->numChildren(), 1u);
}

TEST(LoaderQueueTest, a_two_part_queue_completes_with_both_contents_in_order_and_passes_on_each_status) {
    LoaderTestBed bed;
    auto pair = std::make_shared<LoaderQueue>("atlas", 8, bed.context);
    // The part appended first answers one frame later than the second. Statuses therefore come in
    // order of arrival, image first, while the content list below keeps the order of appending.
    bed.fake->script({200, {{"Content-Type", "application/json"}}, "{\"frames\":{}}", 1});
    // The header name is in lower case here but looked up as Content-Type above the frames, so the
    // lookup has to ignore case.
    bed.fake->script({203, {{"content-type", "image/png"}}, "PNG", 0});
    std::vector<std::pair<std::string, int>> statuses;
    pair->childHttpStatus.add([&](const std::shared_ptr<LoaderItem>& child, const LoaderHttpStatus& s) {
        statuses.emplace_back(std::static_pointer_cast<Loader>(child)->url() + " " + *s.headers.find("Content-Type"),
                              s.status);
    });
    int completions = 0;
    pair->complete.add([&] { ++completions; });
    pair->append(bed.make<TextLoader>("http://assets.example/a.json"));
    pair->append(bed.make<BinaryLoader>("http://assets.example/a.png"));
    bed.frame(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(statuses, (std::vector<std::pair<std::string, int>>{{"http://assets.example/a.png image/png", 203},
                                                                   {"http://assets.example/a.json application/json", 200}}));
    const LoaderContent content = pair->content();
    ASSERT_EQ(content.list()->size(), 2u);
    EXPECT_EQ(*(*content.list())[0].text(), "{\"frames\":{}}");
    EXPECT_EQ((*content.list())[1].bytes()->view(), "PNG");
    // A queue has no HTTP status of its own and stays at 0; the children's statuses are passed on
    // through childHttpStatus.
    EXPECT_EQ(pair->status(), 0);
}

TEST(LoaderQueueTest, without_automatic_start_a_queue_built_ahead_waits_until_it_is_started_or_put_into_a_running_queue) {
    LoaderTestBed bed;
    for (int i = 0; i < 4; ++i) bed.fake->script({200, {}, "x"});
    auto pair = std::make_shared<LoaderQueue>("atlas", 8, bed.context);
    // Has to come before the first append, which would otherwise start the queue.
    pair->setAutoStart(false);
    pair->append(bed.make<TextLoader>(url(1)));
    pair->append(bed.make<BinaryLoader>(url(2)));
    bed.frame(3);
    EXPECT_TRUE(bed.fake->sent().empty());
    EXPECT_EQ(pair->state(), LoaderState::Waiting);

    auto host = std::make_shared<LoaderQueue>("assets.example_high_pri", 8, bed.context);
    // This queue still starts by itself, so the append sets it running, and it in turn starts the
    // waiting pair inside it.
    host->append(pair);
    bed.frame(3);
    EXPECT_EQ(sentUrls(*bed.fake), (Lines{url(1), url(2)}));
    EXPECT_EQ(pair->state(), LoaderState::Complete);

    // Started by hand, and taking appends while it runs.
    auto later = std::make_shared<LoaderQueue>("font", 8, bed.context);
    later->setAutoStart(false);
    later->append(bed.make<TextLoader>(url(3)));
    later->start();
    // Automatic start matters only to a queue at rest: this one is running, so the new child is
    // loaded without another start.
    later->append(bed.make<TextLoader>(url(4)));
    bed.frame(3);
    EXPECT_EQ(sentUrls(*bed.fake), (Lines{url(1), url(2), url(3), url(4)}));
}

TEST(LoaderQueueTest, a_throwing_listener_fails_that_child_only_and_the_queue_goes_on) {
    LoaderTestBed bed;
    // With one connection the children run one after another, so the third can load only if each
    // failed child gives its connection back.
    auto queue = std::make_shared<LoaderQueue>("q", 1, bed.context);
    for (int i = 0; i < 3; ++i) bed.fake->script({200, {}, "x"});
    auto first = bed.make<BinaryLoader>(url(0));
    auto second = bed.make<BinaryLoader>(url(1));
    auto third = bed.make<BinaryLoader>(url(2));
    // One exception comes from the loader's own complete signal and the other from the queue's
    // childComplete. Both reach the bed's uncaught list and also turn that child's success into
    // error 1008 with the exception's text.
    first->complete.add([] { throw Error("conversion broke"); });
    queue->childComplete.add([&](const std::shared_ptr<LoaderItem>& c) {
        if (c == second) throw Error("listener broke");
    });
    Lines failed;
    queue->childError.add([&](const std::shared_ptr<LoaderItem>& c, const LoaderError& e) {
        failed.push_back(std::static_pointer_cast<Loader>(c)->url() + " " + std::to_string(e.number) + " " + e.text);
    });
    queue->append(first);
    queue->append(second);
    queue->append(third);
    bed.frame(6);
    EXPECT_EQ(bed.uncaught, (Lines{"conversion broke", "listener broke"}));
    EXPECT_EQ(failed, (Lines{url(0) + " 1008 conversion broke", url(1) + " 1008 listener broke"}));
    EXPECT_EQ(third->state(), LoaderState::Complete);
    // Two failed children don't keep the queue from completing.
    EXPECT_EQ(queue->state(), LoaderState::Complete);
}

TEST(LoaderQueueTest, a_queue_holds_a_child_once_and_never_itself) {
    LoaderTestBed bed;
    auto parent = std::make_shared<LoaderQueue>("p", 8, bed.context);
    auto child = std::make_shared<LoaderQueue>("c", 8, bed.context);
    parent->append(child);
    EXPECT_THROW(parent->append(child), Error);
    // The child already sits inside the parent, so this append would close a loop in the tree; the
    // next line tries the shortest such loop.
    EXPECT_THROW(child->append(parent), Error);
    EXPECT_THROW(parent->append(parent), Error);
    // Started with nothing to do, a queue completes on the next frame, not inside start().
    int completions = 0;
    parent->complete.add([&] { ++completions; });
    // The one child is an empty queue, which counts as nothing to do. The completion waits for a
    // frame, so a listener added right after start() would still hear it.
    parent->start();
    EXPECT_EQ(completions, 0);
    bed.frame();
    EXPECT_EQ(completions, 1);
}
