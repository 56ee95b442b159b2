/*
 * Checks how a loader address is taken apart and whether the policy lets it be fetched, with no
 * loader or network involved. The location functions are pure string work: hostOf finds the host,
 * parse sorts an address into a kind, and resolve turns a redirect's Location into a full address.
 * The policy test then builds on hosts, since both its verdict and its size cap depend on which
 * host the address names.
 */
#include "platform/loading/LoaderLocation.h"

#include <gtest/gtest.h>

#include "platform/loading/LoaderPolicy.h"

using namespace lumi;

TEST(LoaderLocationTest, host_of_a_url_is_lower_case_and_empty_on_the_device) {
    // User info and port are cut off while an IPv6 address keeps its brackets. A scheme other than
    // http or https gives an empty host, as the ftp row shows, just like a relative path.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"https://Assets.Example.com/Amf/Phone/Lobby.amf?v=2", "assets.example.com"},
        {"http://user@cdn.example:8080/x", "cdn.example"},
        {"HTTP://LOCALHOST", "localhost"},
        {"http://[::1]:80/x", "[::1]"},
        {"embedded:/Amf/Phone/Manifest.json", ""},
        {"storage:/Amf/Phone/Lobby.amf", ""},
        {"images2/Lobby_BG.png", ""},
        {"ftp://files.example/x", ""},
    };
    for (const auto& [url, host] : rows) EXPECT_EQ(LoaderLocation::hostOf(url), host) << url;
}

TEST(LoaderLocationTest, device_prefixes_name_their_folder_and_drop_a_query) {
    const LoaderLocation embedded = LoaderLocation::parse("embedded:/Amf/Phone/Manifest.json");
    EXPECT_EQ(embedded.kind, LoaderLocation::Kind::Embedded);
    EXPECT_EQ(embedded.path, "Amf/Phone/Manifest.json");
    // The slash after the prefix and the query are both dropped, leaving a relative file path. A
    // web address below keeps its query, because there it is part of what the server is asked for.
    const LoaderLocation storage = LoaderLocation::parse("storage:/Amf/Phone/Lobby.amf?orig=x");
    EXPECT_EQ(storage.kind, LoaderLocation::Kind::Storage);
    EXPECT_EQ(storage.path, "Amf/Phone/Lobby.amf");
    EXPECT_EQ(LoaderLocation::parse("https://a.example/x?y=1").url, "https://a.example/x?y=1");
    EXPECT_EQ(LoaderLocation::parse("javascript:alert(1)").kind, LoaderLocation::Kind::Invalid);
}

TEST(LoaderLocationTest, redirect_locations_resolve_against_the_address_that_answered) {
    const std::string base = "https://a.example/pics/1/small.jpg?s=1";
    // A bare name replaces the last path segment, so small.jpg becomes large.jpg under /pics/1/,
    // while a bare query keeps the path and replaces the old query. No value means the redirect
    // can't be followed, as with an empty location or a file address.
    const std::vector<std::pair<std::string, std::optional<std::string>>> rows{
        {"https://b.example/x.jpg", "https://b.example/x.jpg"},
        {"//c.example/y.jpg", "https://c.example/y.jpg"},
        {"/z.jpg?q=1", "https://a.example/z.jpg?q=1"},
        {"large.jpg", "https://a.example/pics/1/large.jpg"},
        {"?s=2", "https://a.example/pics/1/small.jpg?s=2"},
        {"", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
    };
    for (const auto& [location, expected] : rows) {
        EXPECT_EQ(LoaderLocation::resolve(base, location), expected) << location;
    }
}

TEST(LoaderPolicyTest, outside_hosts_need_https_and_the_allowed_list_while_the_games_hosts_are_trusted) {
    LoaderPolicy policy;
    // Only the host of this address counts: the path /1.2/ plays no part, as the first row passes
    // with a different one.
    policy.trustUrl("http://assets.example/1.2/");
    policy.trustUrl("https://game.example/");
    const std::vector<std::pair<std::string, bool>> rows{
        {"http://assets.example/Amf/Phone/Lobby.amf", true},
        {"https://GAME.example/mobileversion", true},
        {"https://graph.facebook.com/10/picture", true},
        {"https://scontent-fra3-1.xx.fbcdn.net/p.jpg", true},
        {"https://fbcdn.net/p.jpg", false},           // "*.name" covers hosts under name only
        {"https://evilfbcdn.net/p.jpg", false},
        {"http://graph.facebook.com/10/picture", false},  // outside hosts over https only
        {"https://pics.example/p.jpg", false},
        {"ftp://assets.example/x", false},
        {"storage:/Amf/Phone/Lobby.amf", true},
    };
    for (const auto& [url, allowed] : rows) {
        // The result is set when the address is refused, so an empty result means it may be
        // fetched.
        const auto refused = policy.check(url);
        EXPECT_EQ(!refused, allowed) << url;
    }
    EXPECT_EQ(policy.maxBytesFor("http://assets.example/x"), LoaderPolicy::DEFAULT_TRUSTED_MAX_BYTES);
    EXPECT_EQ(policy.maxBytesFor("https://graph.facebook.com/x"), LoaderPolicy::DEFAULT_OUTSIDE_MAX_BYTES);
    // This replaces the built-in list and doesn't add to it: the graph host that passed above is
    // refused afterwards.
    policy.setAllowedHosts({"pics.example"});
    EXPECT_FALSE(policy.check("https://pics.example/p.jpg"));
    EXPECT_TRUE(policy.check("https://graph.facebook.com/x"));
}
