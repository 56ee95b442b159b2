/*
 * Builds multipart forms and compares them byte for byte with the expected body. The boundary
 * comes from a random fraction, which the tests replace with a fixed list of draws so that the
 * result is known in advance. Parts are collected first and request() does the checking and
 * building, so a bad part comes to light there and not when it is added.
 */
#include "server/service/MultipartFormDataRequestBuilder.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/error/Error.h"

namespace lumi {
namespace {

// Copies the raw bytes by length, so zero or control bytes in a file part would survive. The
// request must have a raw body, since the pointer is not checked.
std::string bodyOf(const HttpRequest& request) {
    return std::string(request.raw->bytes.begin(), request.raw->bytes.end());
}

// Hands out the given fractions in order and then repeats the last one forever, so a builder that
// draws again does not run dry. The queue is shared because copies of the returned function must
// continue from the same position. The list must hold at least one value, as front() on an empty
// deque is undefined.
MultipartFormDataRequestBuilder::RandomFraction draws(std::deque<double> values) {
    auto left = std::make_shared<std::deque<double>>(std::move(values));
    return [left] {
        const double v = left->front();
        if (left->size() > 1) left->pop_front();
        return v;
    };
}

TEST(MultipartFormDataRequestBuilderTest, two_fields_and_a_file_make_exactly_this_body) {
    MultipartFormDataRequestBuilder builder("http://bucket.test/up", draws({0.5}));
    builder.withField("key", "k").withField("Policy", "p").withFile("file", "a.jpg", "image/jpeg", {0x01, 0x02, 0x03});
    const HttpRequest request = builder.request();

    // floor(0.5 x 2147483647)
    const std::string B = "1073741823";
    EXPECT_EQ(builder.boundary(), B);
    // Each part starts with "--" and the boundary and ends with a line break, and the closing
    // delimiter has two more dashes and no line break after it.
    EXPECT_EQ(bodyOf(request), "--" + B + "\r\n" +
                                   "Content-Disposition: form-data; name=\"key\"\r\n\r\n"
                                   "k\r\n" +
                                   "--" + B + "\r\n" +
                                   "Content-Disposition: form-data; name=\"Policy\"\r\n\r\n"
                                   "p\r\n" +
                                   "--" + B + "\r\n" +
                                   "Content-Disposition: form-data; name=\"file\"; filename=\"a.jpg\"\r\n"
                                   "Content-Type: image/jpeg\r\n\r\n"
                                   "\x01\x02\x03\r\n" +
                                   "--" + B + "--");
    EXPECT_EQ(request.method, HttpMethod::Post);
    EXPECT_EQ(request.url, "http://bucket.test/up");
    ASSERT_EQ(request.headers.size(), 1u);
    EXPECT_EQ(request.headers[0], (HttpHeader{"Content-Type", "multipart/form-data; boundary=" + B}));
    EXPECT_EQ(request.raw->contentType, "multipart/form-data; boundary=" + B);
    // Reading the request again gives the same request.
    EXPECT_EQ(bodyOf(builder.request()), bodyOf(request));
}

TEST(MultipartFormDataRequestBuilderTest, the_url_can_be_set_later_and_the_boundary_spans_the_whole_range) {
    MultipartFormDataRequestBuilder low({}, draws({0.0}));
    EXPECT_EQ(low.withURL("https://bucket.test/").request().url, "https://bucket.test/");
    EXPECT_EQ(low.boundary(), "0");
    // Without parts the body is just the closing delimiter: "--", the boundary 0 and "--".
    EXPECT_EQ(bodyOf(low.request()), "--0--");
    // 0.9999999999 x 2147483647 is about 2147483646.79, which rounds down to 2147483646, the
    // highest boundary.
    EXPECT_EQ(MultipartFormDataRequestBuilder("http://b.test/", draws({0.9999999999})).boundary(), "2147483646");
    // A source outside [0, 1) still gives a boundary in range.
    EXPECT_EQ(MultipartFormDataRequestBuilder("http://b.test/", draws({1.0})).boundary(), "2147483646");
    // A negative fraction is held at the lower end, just as 1.0, which would give 2147483647, is
    // held at the upper one.
    EXPECT_EQ(MultipartFormDataRequestBuilder("http://b.test/", draws({-0.5})).boundary(), "0");
}

TEST(MultipartFormDataRequestBuilderTest, a_boundary_the_content_holds_is_drawn_again) {
    // The first draw gives 1073741823, and the field below contains that delimiter, so a reader
    // would end the part too early. The second draw gives floor(0.25 x 2147483647) = 536870911,
    // which does not occur in the content.
    MultipartFormDataRequestBuilder builder("http://bucket.test/", draws({0.5, 0.25}));
    builder.withField("note", "a--1073741823b");
    const std::string body = bodyOf(builder.request());
    EXPECT_TRUE(body.starts_with("--536870911\r\n")) << body;
    // The field's value is left as it was; the boundary gives way to the content.
    EXPECT_TRUE(body.ends_with("a--1073741823b\r\n--536870911--"));
}

TEST(MultipartFormDataRequestBuilderTest, parts_that_would_change_the_body_are_refused) {
    struct Row {
        const char* what;
        std::string name, value, filename, mime, url;
    };
    // Each row spoils one input and keeps the others valid, so a refusal can be put down to that
    // input. A line break or quote could end a header early and add structure of its own.
    const Row rows[] = {
        {"CR in a name", "ke\ry", "v", "a.jpg", "image/jpeg", "http://b.test/"},
        {"LF in a name", "ke\ny", "v", "a.jpg", "image/jpeg", "http://b.test/"},
        {"quote in a name", "ke\"y", "v", "a.jpg", "image/jpeg", "http://b.test/"},
        {"quote in a file name", "key", "v", "a\".jpg", "image/jpeg", "http://b.test/"},
        {"LF in a file name", "key", "v", "a\n.jpg", "image/jpeg", "http://b.test/"},
        {"LF in a type", "key", "v", "a.jpg", "image/jpeg\nX: y", "http://b.test/"},
        {"non-ASCII value", "key", "caf\xc3\xa9", "a.jpg", "image/jpeg", "http://b.test/"},
        {"non-ASCII name", "k\xc3\xa9y", "v", "a.jpg", "image/jpeg", "http://b.test/"},
        {"non-ASCII file name", "key", "v", "\xc3\xa9.jpg", "image/jpeg", "http://b.test/"},
        {"not an http address", "key", "v", "a.jpg", "image/jpeg", "file:///etc/passwd"},
    };
    for (const Row& row : rows) {
        MultipartFormDataRequestBuilder builder(row.url, draws({0.5}));
        // Stands outside the try block on purpose of the check: adding a bad part must not throw,
        // because the refusal belongs to request().
        builder.withField(row.name, row.value).withFile("file", row.filename, row.mime, {0x01});
        try {
            builder.request();
            // Reached when no error was thrown. It marks the row as failed and lets the remaining
            // rows run.
            ADD_FAILURE() << row.what << ": built";
        } catch (const Error& e) {
            // The error's name and the start of its message are fixed here; the rest of the
            // message depends on the part.
            EXPECT_EQ(e.name(), "ArgumentError") << row.what;
            EXPECT_TRUE(std::string(e.what()).starts_with("The multipart form cannot be built: ")) << e.what();
        }
    }
    // Line breaks in a value are content, not structure.
    MultipartFormDataRequestBuilder builder("http://b.test/", draws({0.5}));
    // The same CR and LF that are refused in a name are accepted here, since a value stands after
    // the blank line that ends the headers.
    EXPECT_NO_THROW(builder.withField("note", "two\r\nlines").request());
}

}  // namespace
}  // namespace lumi
