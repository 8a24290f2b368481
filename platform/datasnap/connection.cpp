/*
 * Holds connection settings as Name=Value lines and talks to a REST server over HTTP or HTTPS
 * through cpp-httplib. Open builds the client from HostName, Port and CommunicationProtocol, then
 * checks the server with a GET of DSAdmin/GetPlatformName, and keeps the client only when that
 * succeeds. Post sends a JSON body to a path under the REST base and returns the status, reason
 * and body for the caller to judge. Transport failures throw TDSTransportException; refused or
 * malformed handshakes throw TDSException.
 */
#include "platform/datasnap/connection.h"

#include "platform/datasnap/dsexception.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <httplib.h>

namespace datasnap {

namespace {

// The short connect timeout makes an unreachable host fail within seconds; reads and writes get a
// minute each for slow server methods.
constexpr time_t kConnectTimeoutSeconds = 3;
constexpr time_t kReadTimeoutSeconds = 60;

QString TransportError(httplib::Error error, const QString& host, int port) {
    return QStringLiteral("Cannot reach %1:%2 (%3)")
        .arg(host)
        .arg(port)
        .arg(QString::fromStdString(httplib::to_string(error)));
}

// The Authorization header of a connection's credentials, none without a user name.
httplib::Headers Credentials(const TNameValueList& params) {
    // Credentials go out as HTTP Basic (user:password in base64) on every request; an empty
    // password still produces a header.
    const QString user = params.Values(QStringLiteral("DSAuthUser"));
    if (user.isEmpty())
        return {};
    const QByteArray pair = user.toUtf8() + ':' + params.Values(QStringLiteral("DSAuthPassword")).toUtf8();
    return {{"Authorization", "Basic " + pair.toBase64().toStdString()}};
}

} // namespace

QString TNameValueList::Values(const QString& name) const {
    // Names match case-insensitively and the first matching line wins. An absent name gives an
    // empty string, the same as an empty value.
    const QString prefix = name + QLatin1Char('=');
    for (const QString& line : m_lines)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

void TNameValueList::SetValues(const QString& name, const QString& value) {
    const QString prefix = name + QLatin1Char('=');
    for (QString& line : m_lines) {
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            // An existing line keeps its place and takes the name in the case the caller passed.
            line = prefix + value;
            return;
        }
    }
    m_lines.append(prefix + value);
}

struct TSQLConnection::Http {
    std::unique_ptr<httplib::Client> client;
    QString host;
    int port = 0;
};

TSQLConnection::TSQLConnection() {
    // Defaults, which callers change with SetValues before Open.
    m_params.SetValues(QStringLiteral("DriverUnit"), QStringLiteral("Data.DBXDataSnap"));
    m_params.SetValues(QStringLiteral("CommunicationProtocol"), QStringLiteral("tcp/ip"));
    m_params.SetValues(QStringLiteral("HostName"), QStringLiteral("localhost"));
    m_params.SetValues(QStringLiteral("Port"), QStringLiteral("9090"));
    m_params.SetValues(QStringLiteral("DatasnapContext"), QStringLiteral("datasnap/"));
    m_params.SetValues(QStringLiteral("DSProxyPort"), QStringLiteral("8090"));
    m_params.SetValues(QStringLiteral("Filters"), QStringLiteral("{}"));
}

TSQLConnection::~TSQLConnection() = default;

QString TSQLConnection::RestBasePath() const {
    // With the default context the base is /datasnap/rest/.
    return QLatin1Char('/') + m_params.Values(QStringLiteral("DatasnapContext")) + QStringLiteral("rest/");
}

void TSQLConnection::Open() {
    // Opening twice does nothing; settings changed after Open take effect only after Close and a
    // new Open.
    if (Connected())
        return;
    auto http = std::make_unique<Http>();
    http->host = m_params.Values(QStringLiteral("HostName"));
    // A Port that is not a number gives 0.
    http->port = m_params.Values(QStringLiteral("Port")).toInt();
    // CommunicationProtocol "https": TLS, the server's certificate verified against the system's
    // store or the CA file given (CAFile); one that does not verify fails the open.
    const bool tls =
        m_params.Values(QStringLiteral("CommunicationProtocol")).compare(u"https", Qt::CaseInsensitive) == 0;
    const std::string scheme = tls ? "https://" : "http://";
    http->client =
        std::make_unique<httplib::Client>(scheme + http->host.toStdString() + ':' + std::to_string(http->port));
    if (tls) {
        http->client->enable_server_certificate_verification(true);
        const QString caFile = m_params.Values(QStringLiteral("CAFile"));
        if (!caFile.isEmpty())
            http->client->set_ca_cert_path(QFile::encodeName(caFile).toStdString());
    }
    http->client->set_tcp_nodelay(true);
    http->client->set_keep_alive(true);
    http->client->set_connection_timeout(kConnectTimeoutSeconds, 0);
    http->client->set_read_timeout(kReadTimeoutSeconds, 0);
    http->client->set_write_timeout(kReadTimeoutSeconds, 0);

    const std::string path = (RestBasePath() + QStringLiteral("DSAdmin/GetPlatformName")).toStdString();
    // The handshake must answer 200 with a JSON object whose `result` is an array. Until it does,
    // m_http stays empty and Connected reports false.
    httplib::Result answer = http->client->Get(path, Credentials(m_params));
    if (!answer)
        throw TDSTransportException(TransportError(answer.error(), http->host, http->port));
    if (answer->status != 200)
        throw TDSException(QStringLiteral("Handshake refused: HTTP %1").arg(answer->status));
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(answer->body));
    if (!document.isObject() || !document.object().value(u"result").isArray())
        throw TDSException(QStringLiteral("Handshake answer without result"));
    m_http = std::move(http);
}

void TSQLConnection::Close() {
    if (m_http) {
        // stop shuts the client down before it is destroyed.
        m_http->client->stop();
        m_http.reset();
    }
}

bool TSQLConnection::Connected() const {
    return m_http != nullptr;
}

std::unique_ptr<TSQLConnection> TSQLConnection::CloneConnection() const {
    // The copy takes the names and parameters but not the open client, so it starts closed and
    // needs its own Open.
    auto copy = std::make_unique<TSQLConnection>();
    copy->ConnectionName = ConnectionName;
    copy->DriverName = DriverName;
    copy->LoginPrompt = LoginPrompt;
    copy->m_params = m_params;
    return copy;
}

THttpAnswer TSQLConnection::Post(const QString& restPath, const QByteArray& body) {
    // Only the transport is checked here; any HTTP status is returned for the caller, such as
    // ReadAnswer, to judge.
    if (!m_http)
        throw TDSException(QStringLiteral("Connection cannot be nil.  Make sure the connection has been opened."));
    const std::string path = (RestBasePath() + restPath).toStdString();
    httplib::Result answer = m_http->client->Post(path, Credentials(m_params), body.constData(),
                                                  static_cast<size_t>(body.size()), "application/json; charset=utf-8");
    if (!answer)
        throw TDSTransportException(TransportError(answer.error(), m_http->host, m_http->port));
    THttpAnswer result;
    result.status = answer->status;
    result.reason = QString::fromStdString(answer->reason);
    result.body = QByteArray::fromStdString(answer->body);
    return result;
}

} // namespace datasnap
