/*
 * Header lookup on a response that repeats names in differing case. get() matches the spelling
 * exactly, find(), all() and setCookies() ignore case, and list order decides which value comes
 * first.
 */
#include "platform/http/HttpResponseHeaders.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(HttpResponseHeadersTest, lookup_by_exact_name_and_every_cookie_in_any_case) {
    const HttpResponseHeaders headers({{"Content-Type", "application/x-amf"},
                                       {"Set-Cookie", "JSESSIONID=1; Path=/"},
                                       {"set-cookie", "AWSELB=2"},
                                       {"SET-COOKIE", "x=3"},
                                       {"Content-Type", "text/html"}});
    // Two entries have this exact spelling; the earlier one wins over "text/html".
    EXPECT_EQ(headers.get("Content-Type"), "application/x-amf");
    EXPECT_EQ(headers.get("content-type"), std::nullopt);
    EXPECT_EQ(headers.setCookies(), (std::vector<std::string>{"JSESSIONID=1; Path=/", "AWSELB=2", "x=3"}));
    EXPECT_EQ(headers.all("CONTENT-TYPE").size(), 2u);
    EXPECT_TRUE(headers.all("Location").empty());
}

TEST(HttpResponseHeadersTest, find_takes_the_first_header_of_a_name_in_any_case) {
    const HttpResponseHeaders headers({{"content-type", "text/html"}, {"Content-Type", "image/png"}});
    EXPECT_EQ(headers.find("Content-Type"), "text/html");
    // The second entry does not win for being closer in spelling: with case ignored both match, so
    // the first in the list is returned.
    EXPECT_EQ(headers.find("CONTENT-TYPE"), "text/html");
    EXPECT_EQ(headers.find("Location"), std::nullopt);
}
