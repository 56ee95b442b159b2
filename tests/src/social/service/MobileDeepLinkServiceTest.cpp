/*
 * Checks how links become reward records and how those records reach whoever asked for them. The
 * mobile service parses a link's query, keeps one current record and answers either at once or
 * when the next link arrives, holding a single waiting callback. Links come in through
 * setDeepLinkData() directly or from Firebase after init(). The web service instead takes its
 * ticket when it is constructed and ignores links.
 */
#include "social/service/MobileDeepLinkService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/DeepLinkData.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/firebase/FakeFirebase.h"
#include "social/service/WebDeepLinkService.h"
#include "src/server/support/ServiceTestBed.h"
#include "src/social/support/MapNamedValues.h"

namespace lumi {
namespace {

using testing::NativeTest;
using Record = std::shared_ptr<DeepLinkData>;

// The map behind the named values is declared before the service, so it is built earlier and the
// fixture's own hold on the service is released before the map goes away. Tests read the map
// directly to see what the service has stored.
class MobileDeepLinkServiceTest : public NativeTest {
protected:
    MobileDeepLinkServiceTest() {
        service = std::make_shared<MobileDeepLinkService>(bed.dependencies(), firebase, testing::namedValuesOver(values));
    }
    // Null records are kept as well, so the size of answers counts calls and an empty entry means
    // "answered without a record".
    IDeepLinkService::DataCallback recorder() {
        return [this](const Record& data) { answers.push_back(data); };
    }

    testing::ServiceTestBed bed;
    std::shared_ptr<FakeFirebase> firebase = std::make_shared<FakeFirebase>(wiring());
    std::map<std::string, std::string> values;
    std::shared_ptr<MobileDeepLinkService> service;
    std::vector<Record> answers;
};

// No question mark gives nullopt, while a bare one gives an empty set of pairs; the difference
// decides whether a link makes a record. Only the first question mark splits the link, and a value
// ends at a second equals sign, so "u=v?w=z" yields "v?w". A piece without an equals sign is
// dropped, a repeated key keeps its last value, and escapes and fragments are left undecoded.
TEST_F(MobileDeepLinkServiceTest, the_query_pairs_of_a_link_as_they_stand) {
    using Pairs = MobileDeepLinkService::Parameters;
    struct Case {
        const char* link;
        std::optional<Pairs> pairs;
    };
    for (const Case& c : std::vector<Case>{
             {"", std::nullopt},
             {"https://lumivane.test/reward", std::nullopt},
             {"x?", Pairs{}},
             {"x?ticketId=&kxSrc=a=b", Pairs{{"ticketId", ""}, {"kxSrc", "a"}}},
             {"x?a=1&a=2&b", Pairs{{"a", "2"}}},
             {"x?t=%41+b#frag&u=v?w=z", Pairs{{"t", "%41+b#frag"}, {"u", "v?w"}}},
             {"x?&=v&k=", Pairs{{"", "v"}, {"k", ""}}},
         }) {
        EXPECT_EQ(MobileDeepLinkService::getParamObject(c.link), c.pairs) << c.link;
    }
}

// Records are compared by pointer, since keeping the same object is what preserves
// hasBeenRewarded. If a repeated link built a new record, the mark would be lost and the ticket
// would look unrewarded again.
TEST_F(MobileDeepLinkServiceTest, a_link_makes_the_current_record_unless_it_carries_the_current_ticket) {
    service->setDeepLinkData("lumivane://r?ticketId=T1&kxSrc=mail");
    const Record first = service->deepLinkData();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ticketId, "T1");
    EXPECT_EQ(first->kxSrc, "mail");
    EXPECT_EQ(values["kxSrc"], "mail");
    first->hasBeenRewarded = true;

    service->setDeepLinkData("lumivane://r?ticketId=T1&kxSrc=other");
    EXPECT_EQ(service->deepLinkData(), first) << "the same ticket keeps the record and its mark";
    EXPECT_TRUE(first->hasBeenRewarded);
    EXPECT_EQ(values["kxSrc"], "mail") << "a source already set is kept";

    service->setDeepLinkData("lumivane://r?kxSrc=x");
    const Record untied = service->deepLinkData();
    EXPECT_NE(untied, first) << "a record without a ticket differs from one with a ticket";
    EXPECT_FALSE(untied->ticketId);
    service->setDeepLinkData("lumivane://r");
    EXPECT_EQ(service->deepLinkData(), untied) << "a link without a query makes no record";
    service->setDeepLinkData("lumivane://r?ticketId=");
    EXPECT_EQ(service->deepLinkData()->ticketId, "") << "an empty ticket is a ticket";
}

TEST_F(MobileDeepLinkServiceTest, handing_over_at_once_or_to_the_last_waiting_callback) {
    // Two requests before any link: only the second is answered, with no record, by a link
    // without a query.
    service->getDeepLinkData([this](const Record&) { answers.push_back(std::make_shared<DeepLinkData>()); });
    service->getDeepLinkData(recorder());
    EXPECT_TRUE(answers.empty());
    service->setDeepLinkData("no query");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);

    service->setDeepLinkData("x?ticketId=T1");
    EXPECT_EQ(answers.size(), 1u) << "an answered callback is forgotten";
    service->getDeepLinkData(recorder());
    ASSERT_EQ(answers.size(), 2u) << "an unrewarded record at once";
    // A rewarded record is no longer handed out at once, so the next request has to wait for a
    // link.
    answers[1]->hasBeenRewarded = true;

    // A link with the rewarded record's ticket answers the waiting callback with that record.
    service->getDeepLinkData(recorder());
    EXPECT_EQ(answers.size(), 2u);
    service->setDeepLinkData("x?ticketId=T1");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[2]->hasBeenRewarded);

    service->setDeepLinkData("x?kxSrc=only");
    service->getDeepLinkData(recorder());
    ASSERT_EQ(answers.size(), 4u) << "also a record without a ticket";
    EXPECT_FALSE(answers[3]->ticketId);
}

TEST_F(MobileDeepLinkServiceTest, received_dynamic_links_are_taken_in_and_never_logged) {
    service->init();
    // init() comes before Firebase is started, and the raised link reaches the service only once a
    // frame has run.
    firebase->initialiseFirebase();
    service->getDeepLinkData(recorder());
    firebase->raiseLink("https://lumivane.test/l?ticketId=SECRET-TICKET-1&kxSrc=SECRET-SOURCE-2");
    frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->ticketId, "SECRET-TICKET-1");
    service->setDeepLinkData("x?ticketId=SECRET-TICKET-3");
    // Guards the checks below: an empty log would pass them without proving anything. The shared
    // start "SECRET-TICKET" covers both the received link and the one set directly.
    ASSERT_FALSE(bed.log->lines.empty());
    for (const char* secret : {"SECRET-TICKET", "SECRET-SOURCE", "lumivane.test"}) {
        EXPECT_FALSE(bed.log->mentions(secret)) << secret;
        EXPECT_FALSE(bed.trace.contains(secret)) << secret;
    }
}

// The record comes into being on the first request, not at construction: hasRewardTicket() is
// false before it and true after. The link set beforehand carries another ticket, yet the answer
// is still W1.
TEST(WebDeepLinkServiceTest, a_named_ticket_answers_every_request_at_once_and_no_ticket_none) {
    WebDeepLinkService web{std::string("W1")};
    std::vector<Record> answers;
    web.setDeepLinkData("x?ticketId=other");
    EXPECT_FALSE(web.hasRewardTicket());
    web.getDeepLinkData([&](const Record& r) { answers.push_back(r); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->ticketId, "W1");
    EXPECT_TRUE(web.hasRewardTicket());
    EXPECT_EQ(web.deepLinkData(), answers[0]);

    // A missing ticket and an empty one are treated alike here, unlike in the mobile service,
    // where an empty ticket makes a record. The callback is never called, not even when a link
    // with a ticket follows.
    for (const std::optional<std::string>& none : {std::optional<std::string>(), std::optional<std::string>("")}) {
        WebDeepLinkService empty{none};
        bool called = false;
        empty.getDeepLinkData([&](const Record&) { called = true; });
        empty.setDeepLinkData("x?ticketId=T");
        EXPECT_FALSE(called);
        EXPECT_FALSE(empty.hasRewardTicket());
        EXPECT_FALSE(empty.deepLinkData());
    }
}

}  // namespace
}  // namespace lumi
