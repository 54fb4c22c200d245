#include "update/split_address.h"
#include "update/url_grabber.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

struct SplitCase {
    const char* address;
    const char* scheme;
    const char* host;
    const char* object;
    const char* user;
    const char* password;
    quint32 port;
    const char* normalized;
};

class SplitAddressTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitAddressTest, SplitsAndNormalizes) {
    const SplitCase& c = GetParam();
    const AddressParts parts = SplitAddress(QString::fromUtf8(c.address));
    EXPECT_EQ(parts.Scheme, QString::fromUtf8(c.scheme));
    EXPECT_EQ(parts.Host, QString::fromUtf8(c.host));
    EXPECT_EQ(parts.Object, QString::fromUtf8(c.object));
    EXPECT_EQ(parts.UserName, QString::fromUtf8(c.user));
    EXPECT_EQ(parts.Password, QString::fromUtf8(c.password));
    EXPECT_EQ(parts.Port, c.port);
    EXPECT_EQ(NormalizedAddress(parts), QString::fromUtf8(c.normalized));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, SplitAddressTest,
    testing::Values(SplitCase{"http://www.bankofcanada.ca/fmd/exchange.htm", "http",
                              "www.bankofcanada.ca", "fmd/exchange.htm", "", "", 0,
                              "http://www.bankofcanada.ca/fmd/exchange.htm"},
                    SplitCase{"HTTP://HOST", "http", "HOST", "", "", "", 0, "http://HOST/"},
                    SplitCase{"http://alice:s3:cret@host/a@b", "http", "host", "a@b", "alice",
                              "s3:cret", 0, "http://host/a@b"},
                    SplitCase{"http://bob@host", "http", "host", "", "bob", "", 0, "http://host/"},
                    SplitCase{"host:8080/x/y?z=1", "http", "host", "x/y?z=1", "", "", 8080,
                              "http://host/x/y?z=1"},
                    SplitCase{"http://host:80a/", "http", "host", "", "", "", 0, "http://host/"},
                    SplitCase{"HTTPS://Secure.example:444/p", "https", "Secure.example", "p", "",
                              "", 444, "https://Secure.example/p"},
                    // The prefix found later in the address still costs the first seven
                    // characters.
                    SplitCase{"example.net/?next=http://x", "http", ".net", "?next=http://x", "",
                              "", 0, "http://.net/?next=http://x"},
                    SplitCase{"http:///path", "http", "", "path", "", "", 0, "http://path"},
                    // The host follows the last "@"; escapes in user information decode.
                    SplitCase{"http://alice:p@ss@host/", "http", "host", "", "alice", "p@ss", 0,
                              "http://host/"},
                    SplitCase{"http://al%69ce:p%3As%40s@host/", "http", "host", "", "alice",
                              "p:s@s", 0, "http://host/"},
                    SplitCase{"http://[::1]:8765/p.html", "http", "[::1]", "p.html", "", "", 8765,
                              "http://[::1]/p.html"}));

TEST(SplitAddress, FallbacksFillOnlyWhatTheAddressLacks) {
    const AddressParts bare = SplitAddress("http://host/", "u", "p", 81);
    EXPECT_EQ(bare.UserName, "u");
    EXPECT_EQ(bare.Password, "p");
    EXPECT_EQ(bare.Port, 81u);

    const AddressParts full = SplitAddress("http://a:b@host:82/", "u", "p", 81);
    EXPECT_EQ(full.UserName, "a");
    EXPECT_EQ(full.Password, "b");
    EXPECT_EQ(full.Port, 82u);
}

TEST(GrabberUrl, KeepsCredentialsAndPortFoundInTheAddress) {
    THttpUrlGrabber grabber;
    grabber.SetUrl("http://alice:pw@h:8080/x");
    EXPECT_EQ(grabber.Url(), "http://h/x");
    EXPECT_EQ(grabber.UserName(), "alice");
    EXPECT_EQ(grabber.Password(), "pw");
    EXPECT_EQ(grabber.Port(), 8080u);

    // An address without them leaves the stored ones alone.
    grabber.SetUrl("http://other/");
    EXPECT_EQ(grabber.Url(), "http://other/");
    EXPECT_EQ(grabber.UserName(), "alice");
    EXPECT_EQ(grabber.Port(), 8080u);
}

} // namespace
} // namespace kestrum
