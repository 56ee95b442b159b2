/*
 * Shows how prepareRequest() turns a caller's HttpRequest into the method, URL, headers and body
 * to send. Form fields become the body of a POST or the query of a GET, while raw bytes pass
 * through unchanged with their content type. A request that breaks the rules throws an
 * ArgumentError instead of giving a result.
 */
#include "platform/http/HttpWireRequest.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"

using namespace lumi;

namespace {
std::string bodyText(const HttpWireRequest& w) { return std::string(w.body.begin(), w.body.end()); }
}  // namespace

TEST(HttpWireRequestTest, form_is_the_body_of_a_post_and_the_query_of_a_get) {
    HttpRequest post{"http://h/slots/dospin", HttpMethod::Post, {}, {{"d", ""}, {"name", "Jo Ann&co/ü"}}};
    const HttpWireRequest p = prepareRequest(post);
    EXPECT_EQ(p.method, "POST");
    // An empty value still yields "d=". A space becomes +, & becomes %26 so that it cannot start a
    // new field, and ü is escaped as its two UTF-8 bytes.
    EXPECT_EQ(bodyText(p), "d=&name=Jo+Ann%26co%2F%C3%BC");
    // The content type is last here because no cache bypass was asked for; those headers would
    // follow it.
    EXPECT_EQ(p.headers.back(), (HttpHeader{"Content-Type", "application/x-www-form-urlencoded"}));

    struct Row {
        std::string url;
        std::string expected;
    };
    // The rows cover the three ways to join: ? for a URL without a query, & for one that has a
    // query, and a fragment cut off before the query is added.
    const Row rows[] = {
        {"http://h/mobileversion", "http://h/mobileversion?a=1&b=x+y"},
        {"http://h/slots/sit?specId=7", "http://h/slots/sit?specId=7&a=1&b=x+y"},
        {"http://h/p#frag", "http://h/p?a=1&b=x+y"},
    };
    for (const Row& row : rows) {
        const HttpWireRequest g = prepareRequest({row.url, HttpMethod::Get, {}, {{"a", "1"}, {"b", "x y"}}});
        EXPECT_EQ(g.url, row.expected);
        EXPECT_TRUE(g.body.empty());
    }
    // With no form fields the URL stays as given, without a bare ? at its end.
    EXPECT_EQ(prepareRequest({"http://h/p", HttpMethod::Get}).url, "http://h/p");
}

TEST(HttpWireRequestTest, headers_keep_their_order_and_body_type_and_cache_headers_follow) {
    HttpRequest r;
    r.url = "https://h/upload";
    r.method = HttpMethod::Post;
    r.headers = {{"TZC-Client-Version", "1.12.33"}, {"TZC-Data-Version", "7"}, {"Cookie", "JSESSIONID=abc"}};
    // The 0 and the 255 make sure the body is carried as bytes: a zero must not end it and no text
    // encoding may alter it.
    r.raw = HttpRawBody{{0, 1, 2, 255}, "application/binary"};
    r.bypassCache = true;
    r.useCookies = false;
    const HttpWireRequest w = prepareRequest(r);
    EXPECT_EQ(w.headers, (std::vector<HttpHeader>{{"TZC-Client-Version", "1.12.33"},
                                                  {"TZC-Data-Version", "7"},
                                                  {"Cookie", "JSESSIONID=abc"},
                                                  {"Content-Type", "application/binary"},
                                                  {"Cache-Control", "no-cache"},
                                                  {"Pragma", "no-cache"}}));
    EXPECT_EQ(w.body, (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_FALSE(w.useCookies);

    // A multipart body is the caller's bytes; its own Content-Type header is not doubled.
    HttpRequest multipart{"http://h/bucket", HttpMethod::Post, {{"content-type", "multipart/form-data; boundary=42"}}};
    multipart.raw = HttpRawBody{{'-', '-', '4', '2', '-', '-'}, "multipart/form-data; boundary=42"};
    // The caller spelled the name in lower case, so the search for an existing content type has to
    // ignore case.
    EXPECT_EQ(prepareRequest(multipart).headers.size(), 1u);
}

TEST(HttpWireRequestTest, requests_no_server_should_see_are_refused) {
    HttpRequest rawGet{"http://h/p"};
    // An empty raw body still counts as set. Its presence, not its size, is what clashes with a
    // GET or with form fields.
    rawGet.raw = HttpRawBody{};
    HttpRequest both{"http://h/p", HttpMethod::Post, {}, {{"a", "1"}}};
    both.raw = HttpRawBody{};
    // The first rows have a wrong or absent scheme, or a space or line break in the URL. Then come
    // header names that are empty or hold a space, and values with a line break or a NUL; a line
    // break let through would start a header of its own.
    const HttpRequest rows[] = {
        {"ftp://h/p"},
        {"file:///etc/passwd"},
        {"/relative"},
        {"http://h/a b"},
        {"http://h/p\r\nX: y"},
        {"http://h/p", HttpMethod::Get, {{"Bad Name", "v"}}},
        {"http://h/p", HttpMethod::Get, {{"", "v"}}},
        {"http://h/p", HttpMethod::Get, {{"X-Ok", "v\r\nInjected: 1"}}},
        {"http://h/p", HttpMethod::Get, {{"X-Ok", std::string("v\0w", 3)}}},
        rawGet,
        both,
    };
    for (const HttpRequest& r : rows) {
        try {
            prepareRequest(r);
            // Reached when nothing was thrown. The failure is recorded and the loop goes on, so
            // one run names every row that was accepted.
            ADD_FAILURE() << "accepted " << r.url;
        } catch (const Error& e) {
            EXPECT_EQ(e.name(), "ArgumentError");
        }
    }
    // The scheme is compared without regard to case.
    EXPECT_NO_THROW(prepareRequest({"HTTPS://H/p"}));
}
