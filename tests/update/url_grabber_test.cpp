#include "update/url_grabber.h"

#include "file_size_limit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <semaphore>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace kestrum;
using namespace std::chrono_literals;

namespace {

// A flag one thread raises and another waits for, with a bound so a broken
// grabber fails the test instead of hanging it.
class Latch {
public:
    void Raise() {
        std::lock_guard lock(m_mutex);
        m_raised = true;
        m_changed.notify_all();
    }
    bool Wait(std::chrono::milliseconds bound = 10s) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, bound, [this] { return m_raised; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_raised = false;
};

std::string Pattern(size_t size) {
    std::string text(size, ' ');
    for (size_t i = 0; i < size; ++i)
        text[i] = char('a' + i % 26);
    return text;
}

quint16 UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Everything one grabber reported.
struct Events {
    QList<qint64> positions;
    QList<qint64> totals;
    QStringList progressUrls;
    QStringList doneUrls;
    QStringList errors;
    QByteArray stream;
    qint64 doneSize = -1;
    bool Ended() const { return !doneUrls.isEmpty() || !errors.isEmpty(); }
};

// Answers one request with fixed bytes, as a broken or hostile server would.
class RawServer {
public:
    explicit RawServer(QByteArray reply) : m_reply(std::move(reply)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(m_listener, 1);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            char request[4096];
            (void)::read(client, request, sizeof request);
            (void)::write(client, m_reply.constData(), size_t(m_reply.size()));
            ::close(client);
        });
    }
    ~RawServer() {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    quint16 port = 0;

private:
    QByteArray m_reply;
    int m_listener = -1;
    std::thread m_thread;
};

// The names in `dir` other than `except`.
QStringList OtherFiles(const QString& dir, const QString& except) {
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(except);
    return names;
}

void Record(THttpUrlGrabber& grabber, Events& events) {
    QObject::connect(&grabber, &THttpUrlGrabber::OnProgress,
                     [&events](qint64 position, qint64 total, const QString& url, bool&) {
                         events.positions << position;
                         events.totals << total;
                         events.progressUrls << url;
                     });
    QObject::connect(&grabber, &THttpUrlGrabber::OnDoneFile,
                     [&events](const QString&, qint64 size, const QString& url) {
                         events.doneUrls << url;
                         events.doneSize = size;
                     });
    QObject::connect(&grabber, &THttpUrlGrabber::OnDoneStream,
                     [&events](const QByteArray& stream, qint64 size, const QString& url) {
                         events.doneUrls << url;
                         events.doneSize = size;
                         events.stream = stream;
                     });
    QObject::connect(&grabber, &THttpUrlGrabber::OnError,
                     [&events](const QString& message) { events.errors << message; });
}

} // namespace

class UrlGrabberTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void reportsProgressAgainstTheAnnouncedLength();
    void savesWhatTheServerSent_data();
    void savesWhatTheServerSent();
    void reportsErrorStatusesWithoutAFile_data();
    void reportsErrorStatusesWithoutAFile();
    void reportsFailedRequests_data();
    void reportsFailedRequests();
    void sendsTheExpectedRequest();
    void restartStopsASilentTransferQuickly();
    void dropsEventsQueuedByAStoppedTransfer();
    void abandonsOversizedBodies_data();
    void abandonsOversizedBodies();
    void failsAStalledTransfer();
    void failsATricklingTransfer_data();
    void failsATricklingTransfer();
    void survivesDestructionMidTransfer_data();
    void survivesDestructionMidTransfer();
    void handsTheBodyOverInStreamMode();
    void reportsAFileThatCannotBeWritten();
    void failedTransfersLeaveTheEarlierFile_data();
    void failedTransfersLeaveTheEarlierFile();
    void reportsWhatABrokenServerSent_data();
    void reportsWhatABrokenServerSent();

private:
    QString Address(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }
    QByteArray Saved() const {
        QFile file(m_target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs the event loop as an application would until the transfer ends.
    bool WaitForEnd(std::chrono::milliseconds bound = 20s) {
        QEventLoop loop;
        QTimer::singleShot(bound, &loop, &QEventLoop::quit);
        THttpUrlGrabber* grabber = m_grabber.get();
        connect(grabber, &THttpUrlGrabber::OnDoneFile, &loop, &QEventLoop::quit);
        connect(grabber, &THttpUrlGrabber::OnDoneStream, &loop, &QEventLoop::quit);
        connect(grabber, &THttpUrlGrabber::OnError, &loop, &QEventLoop::quit);
        if (!m_events.Ended())
            loop.exec();
        return m_events.Ended();
    }
    // The address as the grabber keeps and reports it: without the port.
    static QString Reported(const char* path) {
        return QStringLiteral("http://127.0.0.1%1").arg(path);
    }
    void Start(const char* path) {
        m_grabber->SetUrl(Address(path));
        m_grabber->StartTransfer();
    }

    httplib::Server m_server;
    std::thread m_serverThread;
    int m_port = 0;
    const std::string m_plain = Pattern(5000);
    const std::string m_large = Pattern(2 << 20);

    // Per test.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_target;
    std::unique_ptr<THttpUrlGrabber> m_grabber;
    Events m_events;
    // What the server's handlers share with one test. A handler keeps its
    // test's state alive, however long it outlasts the test.
    struct ServerState {
        Latch silentEntered;
        Latch releaseSilent;
        Latch firstPieceSent;
        std::counting_semaphore<16> pieceTaken{0};
        std::mutex requestMutex;
        httplib::Headers requestHeaders;
        std::string requestVersion;
    };
    std::shared_ptr<ServerState> State() {
        std::lock_guard lock(m_stateMutex);
        return m_state;
    }
    std::mutex m_stateMutex;
    std::shared_ptr<ServerState> m_state;
};

void UrlGrabberTest::initTestCase() {
    m_server.Get("/plain", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(m_plain, "text/plain");
    });
    m_server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            std::this_thread::sleep_for(50ms);
            return offset < 600 && sink.write("x", 1); // 30 s at most
        });
    });
    // 2048 bytes in pieces of 512; each waits until the client has reported
    // the one before.
    m_server.Get("/paced", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(
            2048, "text/plain",
            [state = State(), this](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0 && !state->pieceTaken.try_acquire_for(10s))
                    return false;
                const bool written = sink.write(m_plain.data() + offset, 512);
                state->firstPieceSent.Raise();
                return written;
            });
    });
    m_server.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain",
                                         [this](size_t offset, httplib::DataSink& sink) {
                                             if (offset < 2100)
                                                 sink.write(m_plain.data() + offset, 700);
                                             else
                                                 sink.done();
                                             return true;
                                         });
    });
    m_server.Get("/big-header", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Padding", std::string(1024 * 1024, 'p'));
        res.set_content("ok", "text/plain");
    });
    m_server.Get("/large", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(m_large, "text/plain");
    });
    m_server.Get("/old", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/plain");
        res.set_content("moved", "text/plain");
    });
    m_server.Get("/private", [](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") == "Basic YWxpY2U6c2VjcmV0") // alice:secret
            res.set_content("welcome", "text/plain");
        else
            res.status = 401;
    });
    m_server.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
        const auto state = State();
        std::lock_guard lock(state->requestMutex);
        state->requestHeaders = req.headers;
        state->requestVersion = req.version;
        res.set_content("ok", "text/plain");
    });
    m_server.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
        const auto state = State();
        state->silentEntered.Raise();
        state->releaseSilent.Wait(20s);
        res.set_content("late", "text/plain");
    });
    m_server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(THttpUrlGrabber::kMaxBodySize + 1, "text/plain",
                                 [](size_t, size_t, httplib::DataSink& sink) {
                                     static const std::string block(65536, 'x');
                                     return sink.write(block.data(), block.size());
                                 });
    });
    m_server.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            static const std::string block(65536, 'x');
            if (offset > size_t(THttpUrlGrabber::kMaxBodySize))
                sink.done();
            else if (!sink.write(block.data(), block.size()))
                return false;
            return true;
        });
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    QVERIFY(m_port > 0);
    m_serverThread = std::thread([this] { m_server.listen_after_bind(); });
    QVERIFY(QTest::qWaitFor([this] { return m_server.is_running(); }));
}

void UrlGrabberTest::cleanupTestCase() {
    m_server.stop();
    if (m_serverThread.joinable())
        m_serverThread.join();
}

void UrlGrabberTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_target = m_dir->filePath("temp.html");
    {
        std::lock_guard lock(m_stateMutex);
        m_state = std::make_shared<ServerState>();
    }
    m_events = {};
    m_grabber = std::make_unique<THttpUrlGrabber>();
    m_grabber->SetFileName(m_target);
    Record(*m_grabber, m_events);
}

void UrlGrabberTest::cleanup() {
    // Lets the server's handler threads finish.
    m_state->releaseSilent.Raise();
    m_grabber.reset();
    m_state->pieceTaken.release(3);
}

void UrlGrabberTest::reportsProgressAgainstTheAnnouncedLength() {
    connect(m_grabber.get(), &THttpUrlGrabber::OnProgress, this,
            [this](qint64, qint64, const QString&, bool&) { m_state->pieceTaken.release(); });
    Start("/paced");
    QVERIFY(WaitForEnd());

    QCOMPARE(m_events.errors, QStringList());
    QCOMPARE(m_events.positions, (QList<qint64>{512, 1024, 1536, 2048}));
    QCOMPARE(m_events.totals, (QList<qint64>{2048, 2048, 2048, 2048}));
    QCOMPARE(int(m_events.positions[0] * 100 / double(m_events.totals[0])), 25);
    QCOMPARE(m_events.doneUrls, QStringList{Reported("/paced")});
    QCOMPARE(m_events.doneSize, 2048);
    QCOMPARE(Saved(), QByteArray::fromStdString(m_plain.substr(0, 2048)));
}

void UrlGrabberTest::savesWhatTheServerSent_data() {
    const QByteArray plain = QByteArray::fromStdString(m_plain);
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("total");
    QTest::newRow("with length") << Address("/plain") << plain << qint64(5000);
    QTest::newRow("without length") << Address("/chunked") << plain.left(2100) << qint64(0);
    QTest::newRow("many pieces") << Address("/large") << QByteArray::fromStdString(m_large)
                                 << qint64(m_large.size());
    QTest::newRow("redirected") << Address("/old") << plain << qint64(5000);
    QTest::newRow("credentials in the address")
        << QStringLiteral("http://alice:secret@127.0.0.1:%1/private").arg(m_port)
        << QByteArray("welcome") << qint64(7);
}

void UrlGrabberTest::savesWhatTheServerSent() {
    QFETCH(QString, address);
    QFETCH(QByteArray, body);
    QFETCH(qint64, total);
    // The body goes to disk as it arrives (in pieces of at most 256 KiB),
    // beside the file until the end.
    qint64 behind = 0;
    connect(m_grabber.get(), &THttpUrlGrabber::OnProgress, this,
            [this, &behind](qint64 position, qint64, const QString&, bool&) {
                const QStringList pending = OtherFiles(m_dir->path(), "temp.html");
                const qint64 onDisk = pending.size() == 1 && !QFile::exists(m_target)
                                          ? QFileInfo(m_dir->filePath(pending[0])).size()
                                          : -position;
                behind = std::max(behind, position - onDisk);
            });
    m_grabber->SetUrl(address);
    m_grabber->StartTransfer();
    QVERIFY(WaitForEnd());
    QVERIFY2(behind <= 256 * 1024, qPrintable(QString::number(behind)));
    QCOMPARE(OtherFiles(m_dir->path(), "temp.html"), QStringList());

    QCOMPARE(m_events.errors, QStringList());
    QCOMPARE(m_events.doneUrls, QStringList{m_grabber->Url()});
    QCOMPARE(m_events.doneSize, body.size());
    QCOMPARE(Saved(), body);
    QVERIFY(!m_events.positions.isEmpty());
    QCOMPARE(m_events.positions.last(), body.size());
    QVERIFY(m_events.totals.count(total) == m_events.totals.size());
    // At most one event per whole percent of the length.
    const qint64 scale = total > 0 ? total : THttpUrlGrabber::kMaxBodySize;
    qint64 previous = 0;
    for (qint64 position : m_events.positions) {
        QVERIFY(position > previous);
        QVERIFY(previous == 0 || position * 100 / scale > previous * 100 / scale ||
                position == body.size());
        previous = position;
    }
}

void UrlGrabberTest::reportsErrorStatusesWithoutAFile_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("error");
    QTest::newRow("not found") << Address("/missing") << "HTTP 404 Not Found";
    QTest::newRow("wrong password")
        << QStringLiteral("http://alice:wrong@127.0.0.1:%1/private").arg(m_port)
        << "HTTP 401 Unauthorized";
}

void UrlGrabberTest::reportsErrorStatusesWithoutAFile() {
    QFETCH(QString, address);
    QFETCH(QString, error);
    m_grabber->SetUrl(address);
    m_grabber->StartTransfer();
    QVERIFY(WaitForEnd());

    QCOMPARE(m_events.errors, QStringList{error});
    QVERIFY(m_events.doneUrls.isEmpty());
    QVERIFY(!QFile::exists(m_target));
}

void UrlGrabberTest::reportsFailedRequests_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("proxy");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1/").arg(UnusedPort())
                             << QByteArray() << "connect";
    // A plain HTTP server cannot complete a TLS handshake.
    QTest::newRow("no TLS") << QStringLiteral("https://127.0.0.1:%1/plain").arg(m_port)
                            << QByteArray() << "SSL";
    const QByteArray deadProxy = "http://u:secret@127.0.0.1:" + QByteArray::number(UnusedPort());
    QTest::newRow("dead proxy") << Address("/plain") << deadProxy
                                << "through the proxy http_proxy=http://u:***@127.0.0.1:";
    QTest::newRow("1 MiB header line") << Address("/big-header") << QByteArray() << "too large";
}

void UrlGrabberTest::reportsFailedRequests() {
    QFETCH(QString, address);
    QFETCH(QByteArray, proxy);
    QFETCH(QString, reason);
    qputenv("http_proxy", proxy);
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
    m_grabber->SetUrl(address);
    m_grabber->StartTransfer();
    QVERIFY(WaitForEnd());

    QCOMPARE(m_events.errors.size(), 1);
    qunsetenv("http_proxy");
    QVERIFY2(m_events.errors[0].contains(reason, Qt::CaseInsensitive),
             qPrintable(m_events.errors[0]));
    QVERIFY(!m_events.errors[0].contains("secret"));
    QVERIFY(m_events.doneUrls.isEmpty());
    QVERIFY(!QFile::exists(m_target));
}

void UrlGrabberTest::sendsTheExpectedRequest() {
    m_grabber->SetReferer("http://referrer.example/");
    Start("/echo");
    QVERIFY(WaitForEnd());

    QCOMPARE(m_events.errors, QStringList());
    std::lock_guard lock(m_state->requestMutex);
    QCOMPARE(m_state->requestVersion, std::string("HTTP/1.0"));
    const auto header = [this](const char* name) {
        const auto found = m_state->requestHeaders.find(name);
        return found == m_state->requestHeaders.end() ? std::string("(none)") : found->second;
    };
    QCOMPARE(header("User-Agent"), std::string("Kestrum"));
    QCOMPARE(header("Pragma"), std::string("no-cache"));
    QCOMPARE(header("Cache-Control"), std::string("no-cache"));
    QCOMPARE(header("Referer"), std::string("http://referrer.example/"));
}

void UrlGrabberTest::restartStopsASilentTransferQuickly() {
    Start("/silent");
    QVERIFY(m_state->silentEntered.Wait());

    m_grabber->SetUrl(Address("/plain"));
    QElapsedTimer restart;
    restart.start();
    m_grabber->StartTransfer();
    const qint64 elapsed = restart.elapsed();
    QVERIFY2(elapsed < 100, qPrintable(QStringLiteral("restart took %1 ms").arg(elapsed)));

    m_state->releaseSilent.Raise(); // a first transfer still alive would now complete
    QVERIFY(WaitForEnd());
    QTest::qWait(200);
    QCOMPARE(m_events.doneUrls, QStringList{Reported("/plain")});
    QCOMPARE(Saved(), QByteArray::fromStdString(m_plain));
}

void UrlGrabberTest::dropsEventsQueuedByAStoppedTransfer() {
    Start("/paced");
    // Without running the event loop the first worker blocks on its first
    // event; the new start must discard what it has queued.
    QVERIFY(m_state->firstPieceSent.Wait());
    std::this_thread::sleep_for(100ms);
    Start("/plain");
    QVERIFY(WaitForEnd());

    QVERIFY(!m_events.progressUrls.contains(Reported("/paced")));
    QCOMPARE(m_events.doneUrls, QStringList{Reported("/plain")});
    QCOMPARE(Saved(), QByteArray::fromStdString(m_plain));
}

void UrlGrabberTest::abandonsOversizedBodies_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("announced") << "/huge";
    QTest::newRow("unannounced") << "/huge-chunked";
}

void UrlGrabberTest::abandonsOversizedBodies() {
    QFETCH(QString, path);
    m_grabber->SetUrl(Address(qPrintable(path)));
    m_grabber->StartTransfer();
    QVERIFY(WaitForEnd(60s));

    QCOMPARE(m_events.errors, QStringList{"Response too large"});
    QVERIFY(!QFile::exists(m_target));
    if (!m_events.positions.isEmpty())
        QVERIFY(m_events.positions.last() <= THttpUrlGrabber::kMaxBodySize);
}

void UrlGrabberTest::failsAStalledTransfer() {
    m_grabber->SetTimeLimits(30s, 1s);
    Start("/silent");
    QVERIFY(WaitForEnd());

    QCOMPARE(m_events.errors.size(), 1);
    QVERIFY2(m_events.errors[0].contains("too slow"), qPrintable(m_events.errors[0]));
    QVERIFY(m_events.doneUrls.isEmpty());
    QVERIFY(!QFile::exists(m_target));
}

// One byte every 50 ms never stalls; only the deadline or the average ends it.
void UrlGrabberTest::failsATricklingTransfer_data() {
    QTest::addColumn<int>("deadline");
    QTest::addColumn<int>("minimumSpeed");
    QTest::addColumn<QString>("says");
    QTest::newRow("deadline") << 1 << 0 << "longer than 1 s";
    QTest::newRow("average speed") << 60 << 1000 << "slower than 1000 bytes per second";
}

void UrlGrabberTest::failsATricklingTransfer() {
    QFETCH(int, deadline);
    QFETCH(int, minimumSpeed);
    QFETCH(QString, says);
    m_grabber->SetTransferLimits(std::chrono::seconds(deadline), minimumSpeed, 1s);
    QElapsedTimer clock;
    clock.start();
    Start("/trickle");
    QVERIFY(WaitForEnd());

    QCOMPARE(m_events.errors.size(), 1);
    QVERIFY2(m_events.errors[0].contains(says), qPrintable(m_events.errors[0]));
    QVERIFY(!m_events.positions.isEmpty()); // bytes did arrive
    QVERIFY(!QFile::exists(m_target));
    QVERIFY2(clock.elapsed() < 10000, "the trickle was not cut short");
}

void UrlGrabberTest::survivesDestructionMidTransfer_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("waiting for the server") << "/silent";
    QTest::newRow("waiting for the owner") << "/paced";
}

void UrlGrabberTest::survivesDestructionMidTransfer() {
    QFETCH(QString, path);
    Start(qPrintable(path));
    Latch& reached = path == "/silent" ? m_state->silentEntered : m_state->firstPieceSent;
    QVERIFY(reached.Wait());
    std::this_thread::sleep_for(100ms);

    m_grabber.reset();
    QTest::qWait(100); // anything the worker queued must not run
    QVERIFY(!m_events.Ended());
    QVERIFY(m_events.positions.isEmpty());
}

void UrlGrabberTest::handsTheBodyOverInStreamMode() {
    m_grabber->SetOutputMode(TOutputMode::omStream);
    Start("/plain");
    QVERIFY(WaitForEnd());

    QCOMPARE(m_events.doneUrls, QStringList{Reported("/plain")});
    QCOMPARE(m_events.stream, QByteArray::fromStdString(m_plain));
    QCOMPARE(m_events.doneSize, 5000);
    QVERIFY(!QFile::exists(m_target));
}

void UrlGrabberTest::reportsAFileThatCannotBeWritten() {
    const QString target = m_dir->filePath("no-such-dir/temp.html");
    m_grabber->SetFileName(target);
    Start("/plain");
    QVERIFY(WaitForEnd());

    QCOMPARE(m_events.errors.size(), 1);
    QVERIFY2(m_events.errors[0].contains(target), qPrintable(m_events.errors[0]));
    QVERIFY(m_events.doneUrls.isEmpty());
}

// However a transfer ends early, the file from the transfer before stays
// whole and nothing else is left beside it.
void UrlGrabberTest::failedTransfersLeaveTheEarlierFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error"); // empty: stopped by the owner, no event
    QTest::addColumn<int>("fileSizeLimit");
    QTest::newRow("cut short") << "/cut"
                               << "transfer closed" << 0;
    QTest::newRow("stopped") << "/paced"
                             << "" << 0;
    QTest::newRow("disk full") << "/plain"
                               << "File too large" << 1000;
}

void UrlGrabberTest::failedTransfersLeaveTheEarlierFile() {
    QFETCH(QString, path);
    QFETCH(QString, error);
    QFETCH(int, fileSizeLimit);
    m_server.Get("/cut", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(5000, "text/plain",
                                 [this](size_t offset, size_t, httplib::DataSink& sink) {
                                     return offset == 0 && sink.write(m_plain.data(), 2000);
                                 });
    });
    {
        QFile earlier(m_target);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier answer") == 14);
    }
    std::optional<test::ScopedFileSizeLimit> limit;
    if (fileSizeLimit > 0)
        limit.emplace(rlim_t(fileSizeLimit));
    Start(qPrintable(path));
    if (error.isEmpty()) {
        QVERIFY(m_state->firstPieceSent.Wait());
        QTRY_COMPARE(m_events.positions.size(), 1);
        m_grabber->StopTransfer();
        QTest::qWait(100);
        QVERIFY(!m_events.Ended());
    } else {
        QVERIFY(WaitForEnd());
        QCOMPARE(m_events.errors.size(), 1);
        QVERIFY2(m_events.errors[0].contains(error), qPrintable(m_events.errors[0]));
        QVERIFY(m_events.doneUrls.isEmpty());
    }
    limit.reset();
    QCOMPARE(Saved(), QByteArray("earlier answer"));
    QCOMPARE(OtherFiles(m_dir->path(), "temp.html"), QStringList());
}

// What a server chose to send reaches the messages as harmless text.
void UrlGrabberTest::reportsWhatABrokenServerSent_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("error");
    QTest::newRow("controls in the status line")
        << QByteArray("HTTP/1.0 404 \x1b]0;owned\x07\x1b[2J gone\r\n\r\n")
        << "HTTP 404 \\x1b]0;owned\\x07\\x1b[2J gone";
    QTest::newRow("endless chunk trailer")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n"
                      "X-Trailer: " +
                      QByteArray(200000, 'a') + "\r\n\r\n")
        << "The answer is malformed (its chunked encoding cannot be read)";
}

void UrlGrabberTest::reportsWhatABrokenServerSent() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, error);
    RawServer server(reply);
    m_grabber->SetUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.port));
    m_grabber->StartTransfer();
    QVERIFY(WaitForEnd());
    QCOMPARE(m_events.errors, QStringList{error});
    QVERIFY(!QFile::exists(m_target));
}

QTEST_GUILESS_MAIN(UrlGrabberTest)
#include "url_grabber_test.moc"
