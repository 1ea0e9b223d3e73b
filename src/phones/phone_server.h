#pragma once

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QImage>
#include <QString>

namespace parvane {

class PhoneService;

// The network side of the phone service: Qt's HTTP server parses every request, this hands
// each one to the service and writes back its answer with the headers every page needs.
class PhoneServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    PhoneServer(PhoneService& service, QObject* parent = nullptr);
    // Listens on every address of the computer, on a port no program uses: the port, 0 when
    // the server could not start (`error` says why).
    quint16 start(QString& error);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    PhoneService& m_service;
};

// The addresses phones on the club's network can reach this computer at, the likeliest first.
QStringList phoneAddresses();

// `text` as a QR code, `scale` pixels a module with the quiet zone around it; null on failure.
QImage qrCodeImage(const QString& text, int scale = 6);

}  // namespace parvane
