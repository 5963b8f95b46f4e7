// The ZR450's network set-up over UDP and its firmware update.
#include "device/RedeZR450.h"

#include "device/FirmwareZR450.h"
#include "platform/AtomicSave.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>

#include <cstring>

namespace koru {

namespace {

void poe32(QByteArray& b, int pos, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + i] = char((v >> (8 * i)) & 0xFF);
}

void poe16(QByteArray& b, int pos, quint16 v)
{
    b[pos] = char(v & 0xFF);
    b[pos + 1] = char(v >> 8);
}

quint32 le32(const QByteArray& b, int pos)
{
    quint32 v = 0;
    // The cast to quint8 comes first because char may be signed: a byte such as C0 would otherwise
    // be sign-extended and set the higher bits of v.
    for (int i = 0; i < 4; ++i)
        v |= quint32(quint8(b[pos + i])) << (8 * i);
    return v;
}

quint16 le16(const QByteArray& b, int pos) { return quint16(quint8(b[pos]) | (quint8(b[pos + 1]) << 8)); }

// Runs f on a worker thread while the main thread keeps processing events; returns its result.
template <typename F>
auto noTrabalhador(F f) -> decltype(f())
{
    // The worker writes this local by reference, so the result type must be default constructible
    // and the function must not return before the thread has ended.
    decltype(f()) resultado{};
    QEventLoop laco;
    QThread* t = QThread::create([&] { resultado = f(); });
    // finished is emitted in the worker while laco lives in the calling thread, so quit is queued.
    // An f that ends before exec() starts therefore still ends the loop.
    QObject::connect(t, &QThread::finished, &laco, &QEventLoop::quit);
    t->start();
    laco.exec();
    // Joins the thread before its object is deleted and before resultado is read.
    t->wait();
    delete t;
    return resultado;
}

} // namespace

// ---- Record ------------------------------------------------------------------------------

QByteArray APPCONFIG::paraBytes() const
{
    // The record is packed by hand, with no padding: seven 32-bit addresses in bytes 0 to 27, the
    // name from 28, the flags at 44, the MAC from 45, then port and version at the odd offsets 51
    // and 53. deBytes reads the same offsets, so the two must change together.
    QByteArray b(Tamanho, '\0');
    poe32(b, 0, MyIPAddr);
    poe32(b, 4, MyMask);
    poe32(b, 8, MyGateway);
    poe32(b, 12, PrimaryDNSServer);
    poe32(b, 16, SecondaryDNSServer);
    poe32(b, 20, DefaultIPAddr);
    poe32(b, 24, DefaultMask);
    std::memcpy(b.data() + 28, NetBIOSName.data(), NetBIOSName.size());
    b[44] = char(Flags);
    std::memcpy(b.data() + 45, MyMACAddr.data(), MyMACAddr.size());
    poe16(b, 51, MyPort);
    poe16(b, 53, MyVersion);
    b[55] = char(ResetFactory);
    return b;
}

bool APPCONFIG::deBytes(const QByteArray& b, APPCONFIG& out)
{
    // A longer datagram is accepted and its tail ignored. On a short one out keeps its old value,
    // since it is assigned only once the whole record has been read.
    if (b.size() < Tamanho)
        return false;
    APPCONFIG r;
    r.MyIPAddr = le32(b, 0);
    r.MyMask = le32(b, 4);
    r.MyGateway = le32(b, 8);
    r.PrimaryDNSServer = le32(b, 12);
    r.SecondaryDNSServer = le32(b, 16);
    r.DefaultIPAddr = le32(b, 20);
    r.DefaultMask = le32(b, 24);
    std::memcpy(r.NetBIOSName.data(), b.constData() + 28, r.NetBIOSName.size());
    r.Flags = quint8(b[44]);
    std::memcpy(r.MyMACAddr.data(), b.constData() + 45, r.MyMACAddr.size());
    r.MyPort = le16(b, 51);
    r.MyVersion = le16(b, 53);
    r.ResetFactory = quint8(b[55]);
    out = r;
    return true;
}

QString APPCONFIG::nome() const
{
    // A name that fills the whole field has no closing zero, so the loop is bounded by the array
    // as well.
    QString s;
    for (const quint8 c : NetBIOSName) {
        if (c == 0)
            break;
        s += QChar(c);
    }
    return s;
}

QString GetIpAddress(quint32 Value)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(Value & 0xFF)
        .arg((Value >> 8) & 0xFF)
        .arg((Value >> 16) & 0xFF)
        .arg((Value >> 24) & 0xFF);
}

// Each byte is padded to two upper-case hex digits, so 0x0A is written "0A" and the parts keep a
// fixed width.
QString GetMacAddress(const std::array<quint8, 6>& MAC)
{
    QStringList partes;
    for (const quint8 b : MAC)
        partes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return partes.join(QLatin1Char('-'));
}

bool EnderecoDoTexto(const QString& texto, quint32& Value)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const QString p = partes[i].trimmed();
        const uint n = p.toUInt(&ok);
        if (!ok || p.isEmpty() || n > 255)
            return false;
        v |= n << (8 * i);
    }
    Value = v;
    return true;
}

QHostAddress EnderecoHost(quint32 Value) { return QHostAddress(GetIpAddress(Value)); }

// ---- Set-up ---------------------------------------------------------------------------------

RedeZR450::RedeZR450(RedeZR450Host& host, QObject* parent) : QObject(parent), m_host(host)
{
    // Single shot: each discovery arms the timer once, and the first new collector to answer stops
    // it.
    m_timer.setSingleShot(true);
    m_timer.setInterval(m_param.esperaDescoberta);
    connect(&m_timer, &QTimer::timeout, this, &RedeZR450::TimerTimer);
}

RedeZR450::~RedeZR450() = default;

void RedeZR450::setParametros(const ParametrosRede& p)
{
    m_param = p;
    m_timer.setInterval(p.esperaDescoberta);
    // The socket may be bound to the former local port, so it is dropped here and the next send
    // binds one according to the new parameters.
    if (m_socket) {
        m_socket->close();
        delete m_socket;
        m_socket = nullptr;
    }
}

// Waits in a nested event loop, so timers, datagrams and clicks are handled meanwhile. Callers
// must expect the object's state to change across this call. Zero or less only runs one pass over
// the pending events.
void RedeZR450::pausa(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// A failure is shown in a message box only when the user asked for the operation; otherwise it
// goes to the status line and interrupts nobody.
void RedeZR450::falhaEnvio(const QString& texto)
{
    if (PedidoDoUsuario)
        My_Message(texto);
    else
        m_host.status(texto);
}

bool RedeZR450::abreSocket(quint16 portaLocal)
{
    // Port 0 means that any local port will do, so whatever socket is already bound is reused. A
    // specific port forces a new socket unless the current one is bound to it.
    if (m_socket && m_socket->state() == QAbstractSocket::BoundState
        && (portaLocal == 0 || m_socket->localPort() == portaLocal))
        return true;
    if (m_socket) {
        m_socket->close();
        // deleteLater, because this can run inside the socket's own readyRead: an answer handled
        // by trataResposta may send a datagram, which comes back here through envia.
        m_socket->deleteLater();
        m_socket = nullptr;
        pausa(m_param.pausaReabre);
    }
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &RedeZR450::WSocketUDPDataAvailable);
    if (!m_socket->bind(QHostAddress::AnyIPv4, portaLocal)) {
        falhaEnvio(tr_("Erro ao enviar pela rede") + QStringLiteral(": ") + m_socket->errorString());
        // Leaves m_socket null after a failed bind, so the next send tries again from the start.
        delete m_socket;
        m_socket = nullptr;
        return false;
    }
    return true;
}

bool RedeZR450::envia(const QByteArray& dados, const QHostAddress& para, quint16 porta)
{
    if (!abreSocket(m_param.portaLocal))
        return false;
    // The record must go out as one whole datagram; a size other than that of dados counts as a
    // failure.
    if (m_socket->writeDatagram(dados, para, porta) != dados.size()) {
        falhaEnvio(tr_("Erro ao enviar pela rede") + QStringLiteral(": ") + m_socket->errorString());
        return false;
    }
    return true;
}

const APPCONFIG* RedeZR450::selecionado() const
{
    // ClearConfig leaves the index at 0 with an empty list, so the upper bound is what makes this
    // null when nothing was found. The pointer goes into the vector and holds only until the list
    // grows or is cleared.
    return IndiceMonitor >= 0 && IndiceMonitor < int(ZR450s.size()) ? &ZR450s[size_t(IndiceMonitor)] : nullptr;
}

APPCONFIG* RedeZR450::registroSelecionado() { return const_cast<APPCONFIG*>(selecionado()); }

void RedeZR450::aplicaBotoes(const BotoesRede& b)
{
    // Keeps the last state sent, so that desabilitaComandos and trataResposta can change some
    // buttons and leave the others as they were.
    m_botoes = b;
    m_host.botoes(b);
}

void RedeZR450::desabilitaComandos()
{
    BotoesRede b = m_botoes;
    b.aplicar = b.update = b.upDown = b.factoryReset = b.resetRemoto = false;
    aplicaBotoes(b);
}

// ---- Discovery --------------------------------------------------------------------------------

void RedeZR450::btnDiscoverClick()
{
    desabilitaComandos();
    // The request is a default record sent to the broadcast address. The list is emptied before
    // sending, so that only collectors answering from now on are shown.
    ConfigZR450 = APPCONFIG{};
    ClearConfig();
    if (!envia(ConfigZR450.paraBytes(), m_param.broadcast, m_param.portaUdp))
        return;
    // Armed only after a successful send; a failed one has already been reported by falhaEnvio.
    m_timer.start(m_param.esperaDescoberta);
}

void RedeZR450::TimerTimer()
{
    // Reached when no new collector answered in time. The socket stays open, so a later answer is
    // still listed and enables the buttons again.
    m_timer.stop();
    m_host.status(tr_("Nenhum monitor foi encontrado na rede"));
    desabilitaComandos();
}

void RedeZR450::WSocketUDPDataAvailable()
{
    // m_socket is tested on each turn because handling an answer may replace the socket or leave
    // it null.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram();
        trataResposta(d.data(), d.senderAddress());
    }
}

// Looks for the MAC held in ConfigZR450, so the caller must store the received record there first.
// The MAC identifies a collector because its IP address can be changed; -1 means not listed yet.
int RedeZR450::FindMACAddress() const
{
    int achado = -1;
    for (int i = 0; i < int(ZR450s.size()); ++i)
        if (ZR450s[size_t(i)].MyMACAddr == ConfigZR450.MyMACAddr)
            achado = i;
    return achado;
}

void RedeZR450::trataResposta(const QByteArray& dados, const QHostAddress& de)
{
    APPCONFIG r;
    // A datagram shorter than the record is no answer; an answer without an address is not listed.
    if (!APPCONFIG::deBytes(dados, r) || r.MyIPAddr == 0)
        return;
    ConfigZR450 = r;
    const int i = FindMACAddress();
    if (i < 0) {
        m_timer.stop();
        ZR450s.push_back(r);
        // Kept in step with ZR450s, one address per record. Edits change MyIPAddr in the record,
        // while this copy keeps the address the collector can be reached at.
        EnderecosOriginais.push_back(r.MyIPAddr);
        // Selects the newest collector, so the display moves to each one as it is found.
        IndiceMonitor = int(ZR450s.size()) - 1;
        LoadConfig(IndiceMonitor);
    } else {
        // A collector answering again: its own record is refreshed.
        ZR450s[size_t(i)] = r;
        // Redraws only if the refreshed record is on display, so an answer from another collector
        // does not change what the user sees.
        if (i == IndiceMonitor)
            LoadConfig(IndiceMonitor);
        // Only the collector whose settings were just applied confirms the change: it is told to
        // restart with them, at the address it answers from.
        if (m_aplicado && *m_aplicado == r.MyMACAddr) {
            // Cleared before the notice and the send, so a further answer from the same collector
            // does not confirm or restart it twice.
            m_aplicado.reset();
            messages().notice(tr_("Configuração efetuada com sucesso") + QLatin1Char('!'));
            envia(QByteArrayLiteral("R"), de, m_param.portaTftp);
        }
    }
    mostraContagem();
    BotoesRede b = m_botoes;
    b.aplicar = b.update = b.factoryReset = b.resetRemoto = !ZR450s.empty();
    // The arrows need at least two records to move between.
    b.upDown = ZR450s.size() > 1;
    aplicaBotoes(b);
}

void RedeZR450::mostraContagem()
{
    if (ZR450s.size() >= 2)
        m_host.status(tr_("Encontrados") + QLatin1Char(' ') + QString::number(ZR450s.size()) + QLatin1Char(' ')
                      + tr_("monitores na rede"));
    else if (ZR450s.size() == 1)
        m_host.status(tr_("Encontrado 1 monitor na rede"));
}

// ---- Display and editing -----------------------------------------------------------------------

void RedeZR450::LoadConfig(int indice)
{
    // An index outside the list is ignored and the display stays as it is.
    if (indice < 0 || indice >= int(ZR450s.size()))
        return;
    m_host.mostraRegistro(ZR450s[size_t(indice)], indice, int(ZR450s.size()));
}

void RedeZR450::ClearConfig()
{
    // ConfigZR450 is not touched here, which lets the callers prepare a request in it around this
    // call.
    ZR450s.clear();
    // The addresses go with the records they belong to: a change is never sent to the address
    // of a collector of an earlier discovery.
    EnderecosOriginais.clear();
    IndiceMonitor = 0;
    m_host.limpaCampos();
    m_host.status(QString());
    m_host.progresso(0, 0);
}

bool RedeZR450::FillConfig(const QString& nomeCampo)
{
    APPCONFIG* r = registroSelecionado();
    if (!r)
        return false;
    // Zeroing the field first keeps the tail of a longer old name from showing: "ABCDEF" replaced
    // by "XY" would otherwise read "XYCDEF". A text longer than the field is cut, and one byte is
    // kept per character.
    r->NetBIOSName.fill(0);
    for (int i = 0; i < nomeCampo.size() && i < int(r->NetBIOSName.size()); ++i)
        r->NetBIOSName[size_t(i)] = quint8(nomeCampo.at(i).unicode() & 0xFF);
    return true;
}

// The member pointer picks the field, so the five address editors share one check: with no
// collector selected, the edit is dropped.
void RedeZR450::editaEndereco(quint32 APPCONFIG::*campo, quint32 v)
{
    if (APPCONFIG* r = registroSelecionado())
        r->*campo = v;
}

void RedeZR450::IPAddressChange(quint32 v) { editaEndereco(&APPCONFIG::MyIPAddr, v); }
void RedeZR450::IPMaskChange(quint32 v) { editaEndereco(&APPCONFIG::MyMask, v); }
void RedeZR450::IPGatewayChange(quint32 v) { editaEndereco(&APPCONFIG::MyGateway, v); }
void RedeZR450::IPDNS1Change(quint32 v) { editaEndereco(&APPCONFIG::PrimaryDNSServer, v); }
void RedeZR450::IPDNS2Change(quint32 v) { editaEndereco(&APPCONFIG::SecondaryDNSServer, v); }

void RedeZR450::EdtPortChange(const QString& texto)
{
    APPCONFIG* r = registroSelecionado();
    bool ok = false;
    const uint porta = texto.trimmed().toUInt(&ok);
    // Text that is not a number, or is above 65535, leaves the stored port as it was; 70000 would
    // otherwise wrap to 4464.
    if (r && ok && porta <= 0xFFFF)
        r->MyPort = quint16(porta);
}

void RedeZR450::chckbxDHCPClick(bool marcado)
{
    if (APPCONFIG* r = registroSelecionado())
        r->Flags = marcado ? FlagDHCP : 0;
}

void RedeZR450::UPDownDownLeftClick()
{
    if (IndiceMonitor > 0)
        LoadConfig(--IndiceMonitor);
}

void RedeZR450::UPDownUpRightClick()
{
    // The cast to int matters for an empty list: the bound becomes -1, whereas an unsigned size
    // would wrap to a huge value.
    if (IndiceMonitor < int(ZR450s.size()) - 1)
        LoadConfig(++IndiceMonitor);
}

// ---- Commands ------------------------------------------------------------------------------------

bool RedeZR450::RzToolButton2Click(const QString& nomeCampo)
{
    // The addresses, port and DHCP flag enter the record as they are edited, but the name only
    // here. FillConfig fails when no collector is selected.
    if (!FillConfig(nomeCampo) || IndiceMonitor >= int(EnderecosOriginais.size())) {
        My_Message(tr_("Verifique as Configurações de Rede"));
        return false;
    }
    // A copy, because ClearConfig below empties the list that the selected record lives in.
    const APPCONFIG r = *selecionado();
    if (messages().question(tr_("Aplicar estas mudanças ao monitor ZR450 com MAC") + QLatin1Char(' ')
                                + GetMacAddress(r.MyMACAddr) + QLatin1Char('?'),
                            false, tr_("Informação"))
        != Resposta::Sim)
        return false;
    // To the collector's address as it answered: the record may carry a new one.
    const QHostAddress destino = EnderecoHost(EnderecosOriginais[size_t(IndiceMonitor)]);
    // Binds the port wanted for this command ahead of envia, which asks for portaLocal; when that
    // is 0, envia keeps the socket bound here.
    if (m_param.portaLocalAplicar != 0 && !abreSocket(m_param.portaLocalAplicar))
        return false;
    if (!envia(r.paraBytes(), destino, m_param.portaUdp))
        return false;
    // Remembers which collector must confirm; trataResposta compares the MAC of later answers with
    // it. Set only after the send succeeded, so a failed one leaves nothing to confirm.
    m_aplicado = r.MyMACAddr;
    ClearConfig();
    return true;
}

bool RedeZR450::RzToolButton4Click()
{
    // A collector on a wrong address is reached by broadcast only: every collector of the
    // segment is reset, and the question says so.
    if (messages().question(tr_("Resetar todos os monitores ZR450 da rede para o padrão de fábrica?"), false,
                            tr_("Informação"))
        != Resposta::Sim)
        return false;
    // Starts from a default record, so the broadcast carries no settings of a collector that
    // answered earlier.
    ConfigZR450 = APPCONFIG{};
    ClearConfig();
    ConfigZR450.ResetFactory = PedidoPadraoFabrica;
    const bool ok = envia(ConfigZR450.paraBytes(), m_param.broadcast, m_param.portaUdp);
    // Takes the factory reset request out of the shared record once it has been sent.
    ConfigZR450 = APPCONFIG{};
    return ok;
}

bool RedeZR450::ResetZR450(const QString& ip)
{
    quint32 endereco = 0;
    // A malformed address returns before the list is cleared, so the display is kept.
    if (!EnderecoDoTexto(ip, endereco))
        return false;
    ConfigZR450 = APPCONFIG{};
    ClearConfig();
    // The collector is named inside the record, not by the destination: the datagram is broadcast
    // with its address in MyIPAddr and MascaraResetRemoto in the mask field.
    ConfigZR450.MyIPAddr = endereco;
    ConfigZR450.MyMask = MascaraResetRemoto;
    const bool ok = envia(ConfigZR450.paraBytes(), m_param.broadcast, m_param.portaUdp);
    ConfigZR450 = APPCONFIG{};
    return ok;
}

// ---- Firmware ----------------------------------------------------------------------------------------

bool RedeZR450::btnUpdateClick()
{
    const APPCONFIG* r = selecionado();
    // The update runs nested event loops, so a second click can arrive while it is under way;
    // m_atualizando turns it away.
    if (m_atualizando || !r || IndiceMonitor >= int(EnderecosOriginais.size()))
        return false;
    m_atualizando = true;
    BotoesRede b;
    // Discovery is off during the update because it would clear the list the selected collector
    // belongs to.
    b.discover = false;
    aplicaBotoes(b);
    // Uses the address the collector answered from, so an edit not yet applied does not divert the
    // transfer.
    const bool ok = atualizaFirmware(*r, EnderecosOriginais[size_t(IndiceMonitor)]);
    m_host.status(tr_("Limpando Arquivos Temporários"));
    pausa(m_param.pausaFirmware);
    b.discover = true;
    aplicaBotoes(b);
    m_host.status(QString());
    m_host.progresso(0, 0);
    // Released last, since pausa above still handles clicks.
    m_atualizando = false;
    return ok;
}

// Downloads the archive, extracts the firmware, compares versions and only then contacts the
// collector, so a failure before that point leaves the device untouched. True means that the
// transfer was completed.
bool RedeZR450::atualizaFirmware(const APPCONFIG& alvo, quint32 endereco)
{
    if (URLFirmware.trimmed().isEmpty()) {
        My_Message(tr_("O endereço de atualização do firmware não está definido"));
        return false;
    }
    m_host.status(tr_("Conectando ao servidor de atualizações"));
    pausa(m_param.pausaFirmware);
    // The worker reads these local copies, because the main thread keeps handling events and could
    // change the members during the download.
    const QString url = URLFirmware;
    const QString certificados = CertificadosConfiaveis;
    QString erro;
    QByteArray arquivo;
    if (!noTrabalhador([&] { return BaixaHttps(url, arquivo, &erro, certificados); })) {
        My_Message(tr_("Erro ao baixar o arquivo de firmware") + QStringLiteral(": ") + erro);
        return false;
    }
    // Everything the update writes lies in a folder of this user's own, removed at the end.
    QTemporaryDir pasta;
    if (!pasta.isValid() || !salvaAtomico(pasta.filePath(QStringLiteral("ZR450.rar")), arquivo, &erro)) {
        My_Message(tr_("Erro ao descompactar arquivo"));
        return false;
    }
    m_host.status(tr_("Abrindo Arquivo"));
    pausa(m_param.pausaFirmware);
    QString nome;
    QByteArray hex;
    // nome comes from the archive. It names the extracted file and is also the source of the
    // version number checked below.
    if (!ExtraiFirmware(arquivo, nome, hex) || !salvaAtomico(pasta.filePath(nome), hex, &erro)) {
        My_Message(tr_("Erro ao descompactar arquivo"));
        return false;
    }
    const QString ArquivoFirmware = pasta.filePath(nome);
    quint16 versao = 0;
    if (!NumeroVersao(VersaoDoFirmware(nome), versao)) {
        My_Message(tr_("A versão do arquivo de firmware não é um número") + QStringLiteral(": ") + nome);
        return false;
    }
    // An equal version counts as up to date: file 12 against collector 12 stops here. The result
    // is false although nothing failed, as no transfer took place.
    if (versao <= alvo.MyVersion) {
        My_Message(tr_("O monitor ZR450 está atualizado"));
        return false;
    }
    m_host.status(tr_("Transferindo para o Monitor ZR450"));
    const QHostAddress destino = EnderecoHost(endereco);
    // The same one-byte command that trataResposta sends after a change of settings; the short
    // pause that follows gives the collector time before the transfer starts.
    if (!envia(QByteArrayLiteral("R"), destino, m_param.portaTftp))
        return false;
    pausa(100);
    m_host.status(tr_("Status: ") + tr_("Conectado"));
    const quint16 porta = m_param.portaTftp;
    auto progresso = [this](qint64 feito, qint64 total) {
        // The callback is handed to code running on the worker thread, so it only queues the
        // display update, which then runs in this object's thread.
        QMetaObject::invokeMethod(this, [this, feito, total] {
            m_host.status(tr_("Atualizando"));
            m_host.progresso(feito, total);
        }, Qt::QueuedConnection);
    };
    const bool ok = noTrabalhador(
        [&] { return EnviaTftp(destino, porta, QStringLiteral("ZR450.hex"), ArquivoFirmware, progresso, &erro); });
    // Delivers the progress updates still queued; left pending, they would overwrite the final
    // status below with the updating text.
    QCoreApplication::processEvents();
    if (!ok) {
        m_host.status(tr_("Status: ") + tr_("Desconectado"));
        My_Message(tr_("Erro ao transferir o firmware para o monitor ZR450") + QStringLiteral(": ") + erro);
        return false;
    }
    m_host.status(tr_("Operação finalizada"));
    return true;
}

} // namespace koru
