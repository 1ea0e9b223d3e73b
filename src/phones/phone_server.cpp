/*
 * Runs the HTTP server the phones talk to, and supplies the addresses and the QR code image that
 * lead them to it. After start has bound a listening socket, each parsed request reaches
 * handleRequest, which turns it into a PhoneRequest, has PhoneService::handle answer it and writes
 * that answer with a fixed set of headers. The service is held by reference, so it must outlive
 * the server.
 */
#include "phones/phone_server.h"

#include <qrencode.h>

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <memory>

#include "phones/phone_service.h"

namespace parvane {

namespace {

// What one connection may send before an answer goes back: several times what a phone sends
// with its headers, far below what would let a stranger fill the computer's memory. The HTTP
// server reads a whole request before it hands it over, so the limit is kept here, as the
// bytes come in.
constexpr qint64 kMaxUnanswered = 64 * 1024;

class LimitedTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;
    QTcpSocket* nextPendingConnection() override {
        // The count is shared by the two handlers below, so it lasts as long as the socket's
        // connections to them.
        QTcpSocket* socket = QTcpServer::nextPendingConnection();
        if (!socket) return nullptr;
        auto received = std::make_shared<qint64>(0);
        // Connected before the HTTP server's own reader, so it sees each arrival first.
        connect(socket, &QTcpSocket::readyRead, socket, [socket, received] {
            *received += socket->bytesAvailable();
            // Two arrivals of 40000 bytes with no answer between them make 80000, over the 65536
            // allowed. The connection is then dropped at once, without an answer.
            if (*received > kMaxUnanswered) socket->abort();
        });
        // Any bytes sent back start the count afresh, so a connection kept open for many requests
        // is not cut off for their sum.
        connect(socket, &QTcpSocket::bytesWritten, socket, [received](qint64) { *received = 0; });
        return socket;
    }
};

// A club's own network: 10/8, 172.16/12, 192.168/16.
bool privateUse(const QHostAddress& a) {
    const quint32 v = a.toIPv4Address();
    return (v >> 24) == 10 || (v >> 20) == ((172u << 4) | 1u) || (v >> 16) == ((192u << 8) | 168u);
}

QHttpServerResponder::StatusCode statusOf(int status) {
    return static_cast<QHttpServerResponder::StatusCode>(status);
}

}  // namespace

PhoneServer::PhoneServer(PhoneService& service, QObject* parent)
    : QAbstractHttpServer(parent), m_service(service) {}

quint16 PhoneServer::start(QString& error) {
    auto* tcp = new LimitedTcpServer(this);
    // Port 0 lets the system pick a free port, which is why the caller needs the returned number.
    if (!tcp->listen(QHostAddress::Any, 0)) {
        error = tcp->errorString();
        delete tcp;
        return 0;
    }
    bind(tcp);
    return tcp->serverPort();
}

bool PhoneServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    PhoneRequest r;
    switch (request.method()) {
        case QHttpServerRequest::Method::Get:
            r.method = "GET";
            break;
        case QHttpServerRequest::Method::Head:
            r.method = "HEAD";
            break;
        case QHttpServerRequest::Method::Post:
            r.method = "POST";
            break;
        default:
            r.method = "OTHER";
            break;
    }
    // The path stays encoded, so a %2F inside a segment is not taken for a slash when the service
    // splits it.
    r.path = request.url().path(QUrl::FullyEncoded).toStdString();
    const QByteArray body = request.body();
    // The size is passed on even when the form is left unread, because the service answers 413
    // from it.
    r.bodySize = static_cast<std::size_t>(body.size());
    if (r.method == "POST" && r.bodySize <= kMaxPhoneBody) {
        QByteArray form = body;
        // Forms send a space as a plus, which QUrlQuery leaves as it is. A plus the user typed
        // arrives as %2B and is not touched here.
        form.replace('+', "%20");
        const QUrlQuery q(QString::fromUtf8(form));
        for (const auto& [name, value] : q.queryItems(QUrl::FullyDecoded))
            r.form[name.toStdString()] = value.toStdString();
    }
    const PhoneAnswer a = m_service.handle(r);
    QByteArray location = QByteArray::fromStdString(a.location);
    const QByteArray type = QByteArray::fromStdString(a.contentType);
    QHttpServerResponder responder = makeResponder(request, socket);
    const QByteArray content = r.method == "HEAD" ? QByteArray() : QByteArray::fromStdString(a.body);
    const QByteArray policy(kPhoneContentPolicy);
    // Both branches must carry the same headers apart from Location; one added to the first
    // belongs in the second too.
    if (location.isEmpty())
        responder.write(content,
                        {{"Content-Type", type},
                         {"Content-Security-Policy", policy},
                         {"X-Content-Type-Options", "nosniff"},
                         {"Referrer-Policy", "no-referrer"},
                         {"Cache-Control", "no-store"}},
                        statusOf(a.status));
    else
        responder.write(content,
                        {{"Content-Type", type},
                         {"Location", location},
                         {"Content-Security-Policy", policy},
                         {"X-Content-Type-Options", "nosniff"},
                         {"Referrer-Policy", "no-referrer"},
                         {"Cache-Control", "no-store"}},
                        statusOf(a.status));
    // True tells Qt that the request was answered; on false it would call missingHandler.
    return true;
}

void PhoneServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

QStringList phoneAddresses() {
    QStringList lan, other;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp) || !(i.flags() & QNetworkInterface::IsRunning) ||
            (i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
            (privateUse(a) ? lan : other).append(a.toString());
        }
    }
    lan += other;
    // A computer on no network still reaches itself, which is how the server is tried out.
    if (lan.isEmpty()) lan.append(QStringLiteral("127.0.0.1"));
    return lan;
}

QImage qrCodeImage(const QString& text, int scale) {
    const QByteArray utf8 = text.toUtf8();
    // Version 0 picks the smallest code the text fits in. The result belongs to this function
    // until QRcode_free.
    QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!code) return {};
    const int quiet = 4;
    // A code 21 modules wide at scale 6 gives (21 + 8) * 6 = 174 pixels a side.
    const int side = (code->width + 2 * quiet) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit of a module's byte tells dark from light; the others hold
            // details of the code's layout.
            if (!(code->data[y * code->width + x] & 1)) continue;
            for (int dy = 0; dy < scale; ++dy) {
                uchar* line = image.scanLine((y + quiet) * scale + dy);
                for (int dx = 0; dx < scale; ++dx) line[(x + quiet) * scale + dx] = 0;
            }
        }
    QRcode_free(code);
    return image;
}

}  // namespace parvane
