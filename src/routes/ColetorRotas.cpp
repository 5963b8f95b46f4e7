/*
 * Moves routes, readings, balancing jobs, answers, inspector lists and logs between the program
 * and a collector, which is reached either as a mounted drive or by HID commands. Found_ZR31x and
 * pastaColetor, set by the volume search, decide which way is taken. On the drive, files are
 * copied and converted within the call. Over HID a command is sent and its answer arrives later,
 * so m_transferencia and the silence timer watch the gap. Both ways share one temporary folder,
 * emptied before new files are gathered, and the display state is announced through mudou.
 */
#include "routes/ColetorRotas.h"

#include "core/Geral.h"
#include "device/LinkColetor.h"
#include "platform/AtomicSave.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "routes/BalanceColetor.h"
#include "routes/ConversaoColetor.h"
#include "routes/DocumentoRota.h"
#include "routes/EstruturaColetor.h"
#include "routes/RespostasColetor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace koru {

QList<VolumeColetor> VolumesDoSistema()
{
    QList<VolumeColetor> r;
    for (const QString& raiz : RaizesVolumes())
        r.append({raiz, NomeVolume(raiz)});
    return r;
}

// "12 -Planta" gives "12"; an entry without a hyphen is taken whole, less its spaces.
QString NumeroDaRota(const QString& entrada)
{
    QString n = entrada.section(QLatin1Char('-'), 0, 0);
    n.remove(QLatin1Char(' '));
    return n;
}

QString NomeDaRota(const QString& entrada)
{
    // Only the first hyphen separates, so a name may contain others: "3-Linha-2" gives "Linha-2".
    const qsizetype traco = entrada.indexOf(QLatin1Char('-'));
    return traco < 0 ? QString() : entrada.mid(traco + 1);
}

namespace {

// The entries of a folder whose names do not begin with ".", files only, sorted by name.
QStringList arquivosDaPasta(const QString& pasta)
{
    QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
    nomes.erase(std::remove_if(nomes.begin(), nomes.end(), [](const QString& n) { return n.startsWith(QLatin1Char('.')); }),
                nomes.end());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// Lines of a text without TAB, CR and LF inside them.
QString semSeparadores(QString s)
{
    // Commands separate their fields with TAB, so one left inside a name or line would shift the
    // fields after it.
    s.remove(QLatin1Char('\t'));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

// A command as the HID sender takes it: one character per byte, the Windows-1252 bytes.
QString emBytes1252(const QString& s)
{
    // fromLatin1 keeps each byte's value as the character code. The euro sign, byte 0x80 in
    // Windows-1252, thus becomes U+0080 and not U+20AC.
    return QString::fromLatin1(paraWindows1252(s));
}

// Waits without blocking the event loop. Other slots can run meanwhile, so the caller must expect
// the object's state to have changed when this returns.
void pausaProcessando(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

ColetorRotas::ColetorRotas(LinkColetor& link, QObject* parent) : QObject(parent), m_link(link)
{
    m_silencio.setSingleShot(true);
    connect(&m_silencio, &QTimer::timeout, this, &ColetorRotas::semResposta);
    // Default conversion of readings, held in a replaceable function. base is read when it runs,
    // so it may be set after construction. The events processed before each point let the progress
    // show during a long conversion, but also let other slots run.
    converteLeituras = [this](const QString& pasta) {
        ConversaoColetor c(base);
        c.totalLido = [this](int pontos) { totalPartes(pontos); };
        c.antesDoPonto = [this](const QString& nome) {
            maisUmaParte();
            statusDir(nome);
            QCoreApplication::processEvents();
        };
        c.aposPonto = [this](const QString& config) {
            if (geraStatus)
                geraStatus(config);
        };
        c.converte(pasta);
        return c.log;
    };
    converteBalanceamento = [this](const QString& pasta) {
        // A balancing window is used when the balance callback yields one; otherwise a windowless
        // object lives for this one call. Exactly one of the two exists when it is dereferenced
        // below.
        IBalanceColetor* janela = balance ? balance() : nullptr;
        std::unique_ptr<IBalanceColetor> semJanela;
        if (!janela)
            semJanela = CriaBalanceSemJanela(base);
        // The koru:: prefix is needed: the member function of the same name would otherwise hide
        // the free one.
        const QStringList log = koru::Files_To_Bal(pasta, pastaBalanceamento, pastaDadosBal, janela ? *janela : *semJanela);
        if (!log.isEmpty())
            mostraLog(log);
    };
}

ColetorRotas::~ColetorRotas() = default;

QString ColetorRotas::pastaTemp() const
{
    if (m_link.DiretorioTemp.isEmpty()) {
        // No folder from the main window: one of our own, private.
        if (!m_tempPropria)
            m_tempPropria = std::make_unique<QTemporaryDir>();
        // The path is stored in the link so that both objects work in one folder. The folder
        // itself exists only as long as m_tempPropria.
        m_link.DiretorioTemp = m_tempPropria->path() + QLatin1Char('/');
    }
    return m_link.DiretorioTemp;
}

void ColetorRotas::esvaziaTemp()
{
    // Created before it is emptied, since the folder may not exist yet. Emptying keeps the files
    // of one transfer from being converted with those of the next.
    QDir().mkpath(pastaTemp());
    ApagaArquivosPasta(pastaTemp());
}

// ---- State the dispatcher sets ----------------------------------------------------------------

void ColetorRotas::habilitaBotao(BotaoTransferencia b, bool ligado)
{
    // These four buttons share one flag, so enabling one enables them all; other buttons are
    // ignored here.
    if (b == BotaoTransferencia::ImportaRota31x || b == BotaoTransferencia::DadosBalance
        || b == BotaoTransferencia::DadosInsp || b == BotaoTransferencia::GetLog) {
        botoesHabilitados = ligado;
        emit mudou();
    }
}

void ColetorRotas::paraAnimacao()
{
    animacao = false;
    emit mudou();
}

void ColetorRotas::maisUmaParte()
{
    ++partes;
    emit mudou();
}

void ColetorRotas::totalPartes(int total)
{
    // A new total restarts the count of finished parts at 0.
    totalDePartes = total;
    partes = 0;
    emit mudou();
}

void ColetorRotas::partesCompletasZero()
{
    partes = 0;
    emit mudou();
}

void ColetorRotas::statusDir(const QString& s)
{
    statusDirTexto = s;
    emit mudou();
}

void ColetorRotas::statusExpRota(const QString& s)
{
    textoExpRota = s;
    emit mudou();
}

void ColetorRotas::limpaRotas()
{
    rotas.clear();
    rotaSelecionada = -1;
    emit mudou();
}

void ColetorRotas::adicionaRota(const QString& s)
{
    rotas << s;
    emit mudou();
}

void ColetorRotas::selecionaPrimeiraRota()
{
    rotaSelecionada = rotas.isEmpty() ? -1 : 0;
    emit mudou();
}

void ColetorRotas::mostraLog(const QStringList& linhas)
{
    // Replaces the memo's text, while the import and the copy failures add to it.
    memoLog = linhas;
    memoVisivel = true;
    emit mudou();
}

void ColetorRotas::Set_Btn_State(bool st)
{
    // Between two routes of a queued import, requests to enable the buttons are ignored, so they
    // stay off until the queue is empty. Code that aborts an import must clear the queue before
    // calling this.
    if (st && !m_filaImporta.isEmpty())
        return;  // the next route of an all-routes import follows
    if (st)
        fimTransferencia();
    botoesHabilitados = st;
    animacao = !st;
    emit mudou();
}

// Each line restarts the timer, so silencioMs limits the pause between lines and not the length of
// the transfer. Lines outside a transfer leave the timer alone.
void ColetorRotas::linhaRecebida()
{
    if (m_transferencia)
        m_silencio.start(silencioMs);
}

// Called before the command is sent; the caller undoes it with fimTransferencia when sending
// fails, as no answer will come then.
void ColetorRotas::inicioTransferencia()
{
    m_transferencia = true;
    m_silencio.start(silencioMs);
}

void ColetorRotas::fimTransferencia()
{
    m_transferencia = false;
    m_silencio.stop();
}

void ColetorRotas::semResposta()
{
    if (!m_transferencia)
        return;
    // The queue goes first, because Set_Btn_State(true) returns at once while a route is still
    // waiting in it.
    m_filaImporta.clear();
    Set_Btn_State(true);
    textoExpRota = tr_("Sem Resposta!");
    emit mudou();
}

// ---- Route list -------------------------------------------------------------------------------

void ColetorRotas::Lista_Rota()
{
    limpaRotas();
    inicioTransferencia();
    if (!m_link.Envia_Comando_HID(QStringLiteral("GET_ROTAS")))
        fimTransferencia();
}

// Empty when there is no drive folder. The path is passed on in components, "DIRLOG/LOG.TXT" as
// "DIRLOG" and "LOG.TXT", and callers take an empty result as nothing to read.
QString ColetorRotas::arquivoNoColetor(const QString& relativo) const
{
    if (pastaColetor.isEmpty())
        return {};
    return CaminhoSemCaixa(pastaColetor, relativo.split(QLatin1Char('/'), Qt::SkipEmptyParts));
}

bool ColetorRotas::Lista_Rotas_ZR31x()
{
    // With the drive already found there is no search, only a new listing. To force a search,
    // callers clear Found_ZR31x first, as exportaRota does.
    if (!Found_ZR31x) {
        // The deadline is tested after the volumes, so at least one look takes place even with a
        // wait of 0. Between looks the event loop runs for 100 ms.
        const QDeadlineTimer prazo(esperaDriveMs);
        for (;;) {
            textoExpRota = tr_("Aguardando Coletor");
            emit mudou();
            pausaProcessando(100);
            for (const VolumeColetor& v : volumes ? volumes() : QList<VolumeColetor>{}) {
                if (v.rotulo.startsWith(QLatin1String("ZR313")) || v.rotulo.startsWith(QLatin1String("ZR312"))) {
                    Found_ZR31x = true;
                    // Stored with a trailing slash: "E:" becomes "E:/". The first volume whose
                    // label fits is taken.
                    pastaColetor = v.raiz.endsWith(QLatin1Char('/')) ? v.raiz : v.raiz + QLatin1Char('/');
                    break;
                }
            }
            // The break above left only the loop over the volumes.
            if (Found_ZR31x)
                break;
            if (prazo.hasExpired()) {
                // Without a folder, listaDrive below shows an empty list instead of the routes of
                // an earlier drive.
                pastaColetor.clear();
                break;
            }
        }
    }
    listaDrive();
    return Found_ZR31x;
}

// Rebuilds the list from the "<number>.DIR" files, whose first line is the route's name: "7.DIR"
// holding "Planta" becomes "7-Planta". It also clears textoExpRota, so callers set their own text
// afterwards.
void ColetorRotas::listaDrive()
{
    rotas.clear();
    rotaSelecionada = -1;
    textoExpRota.clear();
    emit mudou();
    if (pastaColetor.isEmpty())
        return;
    const QStringList dirs = QDir(pastaColetor).entryList({QStringLiteral("*.DIR")}, QDir::Files | QDir::Hidden);
    QList<std::pair<int, QString>> lista;
    for (const QString& nome : dirs) {
        bool ok = false;
        const int n = nome.left(nome.size() - 4).toInt(&ok);
        if (!ok || n < 0)
            continue;  // not a route of the collector
        lista.append({n, nome});
    }
    // Sorted by number, not by text, so 2 comes before 10; the search for a free number below
    // relies on this order.
    std::sort(lista.begin(), lista.end());
    // Finds the smallest unused number: 0, 1, 3 give 2, and 0, 1, 2 give 3. It works from the file
    // names alone, so an entry whose content cannot be read still keeps its number occupied.
    rotaLivre = 0;
    for (const auto& [n, nome] : lista)
        if (n == rotaLivre)
            ++rotaLivre;
    if (lista.isEmpty())
        return;
    Set_Btn_State(true);
    for (const auto& [n, nome] : lista) {
        QByteArray bytes;
        if (!leArquivoInteiro(QDir(pastaColetor).filePath(nome), bytes))
            continue;
        const QStringList linhas = LinhasColetor(bytes);
        if (linhas.isEmpty())
            continue;
        rotas << QString::number(n) + QLatin1Char('-') + linhas.first().trimmed();
    }
    rotaSelecionada = rotas.isEmpty() ? -1 : 0;
    emit mudou();
}

void ColetorRotas::dirEditMudou(const QString& pasta)
{
    pastaColetor = pasta;
    Found_ZR31x = false;
    Lista_Rotas_ZR31x();
}

// ---- Export -----------------------------------------------------------------------------------

bool ColetorRotas::enviaComRetentativas(const QString& comando, int envios)
{
    // envios counts all sends, the first included. Success is judged by the link's ErroComando
    // after each send, and a requested stop ends the attempts.
    for (int i = 0; i < envios; ++i) {
        m_link.Envia_Comando_HID(comando);
        if (!m_link.ErroComando)
            return true;
        if (m_link.Stop)
            return false;
    }
    return false;
}

void ColetorRotas::BtnExportaRota311Click()
{
    const QFileInfo fi(arquivoExporta);
    // A file of this name sets the collector's clock instead of being exported. Apart from it only
    // the ROTA8 extension is accepted; other files are ignored without a message.
    if (fi.fileName().toUpper() == QLatin1String("SERIE.TXT")) {
        AcertaRelogioColetor(arquivoExporta);
        return;
    }
    if (fi.suffix().compare(QLatin1String("ROTA8"), Qt::CaseInsensitive) != 0)
        return;
    exportaRota(arquivoExporta);
}

void ColetorRotas::exportaRota(const QString& arquivo)
{
    // Only the last extension is cut: "Linha.1.ROTA8" gives "Linha.1". The name must differ from
    // those in the list, compared with case.
    const QString nomeRota = QFileInfo(arquivo).completeBaseName();
    for (const QString& entrada : rotas)
        if (NomeDaRota(entrada) == nomeRota) {
            My_Message(tr_("Rota Existe"));
            return;
        }
    if (m_link.conexao == Conexao::USB) {
        // The collector is reached over HID or as a drive, not on the serial port.
        m_link.conexao = Conexao::Nenhuma;
        if (conexaoMudou)
            conexaoMudou();
    }
    botoesHabilitados = false;
    emit mudou();

    std::vector<TPontoRota> pontos;
    QString erro;
    if (!LeRota(arquivo, &pontos, &erro)) {
        My_Message(erro);
        Set_Btn_State(true);
        return;
    }
    m_link.Stop = false;
    esvaziaTemp();
    totalPartes(0);
    // Forces a new search, since a drive found earlier may have gone. The listing also renews
    // rotaLivre, the number under which copiaParaDrive stores the route.
    Found_ZR31x = false;
    Lista_Rotas_ZR31x();
    const bool semDrive = !Found_ZR31x;

    if (semDrive) {
        // Preset to failure: unless the flag has been cleared by the time the command returns, the
        // card counts as not mounted.
        m_link.ErroMount = true;
        if (!m_link.Envia_Comando_HID(QStringLiteral("IS_MOUNTED")) || m_link.ErroMount) {
            My_Message(tr_("Verifique o Cartão do Coletor"));
            fimExportacao(semDrive);
            return;
        }
    }

    const QString exportando = tr_("Exportando") + QStringLiteral("...");
    textoExpRota = exportando;
    animacao = true;
    memoLog.clear();
    memoVisivel = false;
    emit mudou();
    const ResultadoEstrutura r = MontaEstruturaColetor(pontos, base, pastaTemp(), [this](const QString&) {
        statusDirTexto = tr_("Arquivo");
        QCoreApplication::processEvents();
    });
    // An invalid structure ends the export, as does r.erro below. Names reported in r.memoLog are
    // only shown, and the export goes on.
    if (r.invalida) {
        My_Message(r.aviso);
        fimExportacao(semDrive);
        return;
    }
    if (!r.memoLog.isEmpty()) {
        memoLog = r.memoLog;
        memoVisivel = true;
        My_Message(tr_("Nome Longo para"));
    }
    if (!r.erro.isEmpty()) {
        My_Message(r.erro);
        fimExportacao(semDrive);
        return;
    }
    // Listed only now that the structure has been built; the list gives the progress total and the
    // files sent over HID.
    const QStringList arquivos = arquivosDaPasta(pastaTemp());
    totalPartes(int(arquivos.size()));

    // A route whose files did not all reach the drive is not listed there nor reported as done.
    const auto falhaNoDrive = [this] {
        // Comes first because listaDrive, called from it, clears textoExpRota and would wipe out
        // the failure text set next.
        fimExportacao(false);
        textoExpRota = tr_("Verifique Cartão");
        statusDirTexto.clear();
        statusContaSub.clear();
        emit mudou();
    };
    if (!semDrive) {
        if (!copiaParaDrive(nomeRota)) {
            falhaNoDrive();
            return;
        }
    } else {
        Lista_Rotas_ZR31x();
        textoExpRota = exportando;  // the search showed its own state
        emit mudou();
        if (Found_ZR31x) {
            // The drive appeared meanwhile: the files go onto it.
            if (!copiaParaDrive(nomeRota)) {
                falhaNoDrive();
                return;
            }
        } else {
            const QString cd = QStringLiteral("CD_DIR\t") + emBytes1252(semSeparadores(nomeRota));
            if (!enviaComRetentativas(cd, 2)) {
                textoExpRota = tr_("Verifique Cartão");
                emit mudou();
                fimExportacao(semDrive);
                return;
            }
            for (const QString& nome : arquivos) {
                if (m_link.Stop) {
                    fimExportacao(semDrive);
                    return;
                }
                QByteArray bytes;
                if (!leArquivoInteiro(QDir(pastaTemp()).filePath(nome), bytes))
                    continue;
                maisUmaParte();
                statusContaSub = nome;
                for (const QString& linha : LinhasColetor(bytes)) {
                    if (linha.isEmpty())
                        continue;
                    if (m_link.Stop)
                        break;
                    statusDirTexto = linha;
                    emit mudou();
                    // One command per line, with TAB between route number, file name and text. The
                    // text is appended after the arg() calls, so a "%1" inside it is not taken as
                    // a placeholder. The line is sent at most five times.
                    enviaComRetentativas(QStringLiteral("APPEND\t%1\t%2\t").arg(m_link.Nr_Rota_Atual).arg(nome)
                                             + emBytes1252(semSeparadores(linha)),
                                         5);
                }
            }
            // The break above leaves only the lines of the current file. The test at the head of
            // the file loop catches a stop before the next file, and this one catches a stop
            // during the last.
            if (m_link.Stop) {
                fimExportacao(semDrive);
                return;
            }
        }
    }
    textoExpRota = tr_("Pronto");
    statusDirTexto.clear();
    statusContaSub.clear();
    partes = 0;
    emit mudou();
    // Uses the latest search and not semDrive, because the drive may have appeared after the first
    // one; the list is then read from it and not asked for over HID.
    fimExportacao(!Found_ZR31x);
}

void ColetorRotas::falhasDeCopia(const QStringList& falhas)
{
    if (falhas.isEmpty())
        return;
    // Failures are added to the memo and also shown in a single message. An empty list does
    // nothing, so callers need not test it.
    for (const QString& f : falhas)
        memoLog << f;
    memoVisivel = true;
    emit mudou();
    My_Message(falhas.join(QLatin1Char('\n')));
}

bool ColetorRotas::copiaParaDrive(const QString& nomeRota)
{
    // Folder and entry share this number: 3 gives the folder "3" and the entry "3.DIR".
    const int numero = rotaLivre;
    const QString destino = QDir(pastaColetor).filePath(QString::number(numero));
    if (!QDir().mkpath(destino)) {
        falhasDeCopia({tr_("Não foi possível criar a pasta") + QLatin1Char(' ') + QDir::toNativeSeparators(destino)});
        return false;
    }
    QStringList falhas;
    for (const QString& nome : arquivosDaPasta(pastaTemp())) {
        const QString alvo = QDir(destino).filePath(nome);
        const QFileInfo existente(alvo);
        // QFile::copy does not overwrite, so an existing target is removed first. isSymLink covers
        // a link whose destination is missing, for which exists() is false.
        const bool removido = (!existente.exists() && !existente.isSymLink()) || QFile::remove(alvo);
        // A failed file does not end the loop, so the user sees all failures at once; a single one
        // is enough to withhold the route's entry.
        if (!removido || !QFile::copy(QDir(pastaTemp()).filePath(nome), alvo))
            falhas << tr_("Não foi possível copiar") + QStringLiteral(": ") + QDir::toNativeSeparators(alvo);
        statusDirTexto = nome;
        maisUmaParte();
    }
    // The route's entry last, once every file of it is on the card: the collector never lists
    // a route with files missing.
    QString erro;
    if (falhas.isEmpty() && !salvaAtomico(QDir(pastaColetor).filePath(QStringLiteral("%1.DIR").arg(numero)),
                                          BytesColetor({nomeRota}), &erro))
        falhas << erro;
    falhasDeCopia(falhas);
    return falhas.isEmpty();
}

void ColetorRotas::fimExportacao(bool semDrive)
{
    animacao = false;
    rotas.clear();
    rotaSelecionada = -1;
    emit mudou();
    // Without a drive the list is asked for over HID and arrives later; with one it is read again
    // at once, which also enables the buttons when routes are found.
    if (semDrive) {
        inicioTransferencia();
        if (!m_link.Envia_Comando_HID(QStringLiteral("GET_ROTAS")))
            fimTransferencia();
    } else {
        listaDrive();
    }
    partes = 0;
    emit mudou();
}

// ---- Clock --------------------------------------------------------------------------------------

void ColetorRotas::AcertaRelogioColetor(const QString& arquivo)
{
    // Preset to failure as in exportaRota, so a flag that was not cleared stops the clock from
    // being set.
    m_link.ErroMount = true;
    m_link.Envia_Comando_HID(QStringLiteral("IS_MOUNTED"));
    if (m_link.ErroMount) {
        My_Message(tr_("Verifique o Cartão do Coletor"));
        return;
    }
    QByteArray bytes;
    leArquivoInteiro(arquivo, bytes);
    const QStringList linhas = LinhasColetor(bytes);
    // Day, month, year, then the time, two digits each: 5 March 2024, 14:07:09 gives
    // "050324140709".
    const QString hora = agora().toString(QStringLiteral("ddMMyyHHmmss"));
    // The first two lines of the file follow the time as fields. value() gives an empty text for a
    // missing line, so a short file sends empty fields.
    m_link.Envia_Comando_HID(QStringLiteral("SET_TIME\t") + hora + QLatin1Char('\t')
                             + emBytes1252(semSeparadores(linhas.value(0))) + QLatin1Char('\t')
                             + emBytes1252(semSeparadores(linhas.value(1))));
    My_Message(tr_("Pronto"));
}

// ---- Import, balancing, log -------------------------------------------------------------------

void ColetorRotas::copiaParaTemp(const QString& pasta)
{
    const QStringList nomes = arquivosDaPasta(pasta);
    totalPartes(int(nomes.size()));
    animacao = true;
    // A file that does not copy is named and stays on the card; the others are converted.
    QStringList falhas;
    for (const QString& nome : nomes) {
        const QString origem = QDir(pasta).filePath(nome);
        // The caller must have emptied the temporary folder, because QFile::copy fails on a name
        // that already exists.
        if (!QFile::copy(origem, QDir(pastaTemp()).filePath(nome)))
            falhas << tr_("Não foi possível copiar") + QStringLiteral(": ") + QDir::toNativeSeparators(origem);
        maisUmaParte();
    }
    animacao = false;
    emit mudou();
    falhasDeCopia(falhas);
}

void ColetorRotas::BtnImportaRota31xClick()
{
    // An import of all routes starts from the first one, whatever was selected.
    if (todasRotas && !rotas.isEmpty())
        rotaSelecionada = 0;
    memoVisivel = false;
    if (rotaSelecionada < 0 || rotaSelecionada >= rotas.size())
        return;
    QStringList numeros;
    // Numbers are collected instead of rows, so a route can still be found if the list is rebuilt
    // during the import.
    for (int i = rotaSelecionada; i < (todasRotas ? rotas.size() : rotaSelecionada + 1); ++i)
        numeros << NumeroDaRota(rotas[i]);
    if (Found_ZR31x) {
        if (pastaColetor.isEmpty()) {
            My_Message(tr_("Verifique o Cartão do Coletor"));
            return;
        }
        // On the drive the routes are handled one after another in this loop and m_filaImporta is
        // not filled. The temporary folder is emptied for each, so every conversion sees the files
        // of one route.
        for (const QString& n : numeros) {
            rotaSelecionada = int(std::find_if(rotas.begin(), rotas.end(), [&](const QString& e) { return NumeroDaRota(e) == n; })
                                  - rotas.begin());
            esvaziaTemp();
            const QString pasta = arquivoNoColetor(n);
            // A route without a folder on the card copies nothing, and the conversion then runs on
            // the empty temporary folder.
            if (!pasta.isEmpty())
                copiaParaTemp(pasta);
            Files_To_HST();
        }
        return;
    }
    // Over HID the routes wait in this queue. Files_To_HST starts the next one when a conversion
    // has ended.
    m_filaImporta = numeros;
    enviaProximaImportacao();
}

void ColetorRotas::enviaProximaImportacao()
{
    if (m_filaImporta.isEmpty())
        return;
    // Taken out before sending: during the last route the queue is already empty, so
    // Set_Btn_State(true) takes effect again.
    const QString n = m_filaImporta.takeFirst();
    for (int i = 0; i < rotas.size(); ++i)
        if (NumeroDaRota(rotas[i]) == n)
            rotaSelecionada = i;
    esvaziaTemp();
    botoesHabilitados = false;
    animacao = true;
    emit mudou();
    inicioTransferencia();
    // If one command cannot be sent, the remaining routes are given up too and the buttons return
    // at once.
    if (!m_link.Envia_Comando_HID(QStringLiteral("GET_FILES\t") + n)) {
        m_filaImporta.clear();
        fimTransferencia();
        botoesHabilitados = true;
        animacao = false;
        emit mudou();
    }
}

void ColetorRotas::Files_To_HST()
{
    animacao = true;
    partes = 0;
    emit mudou();
    const QStringList log = converteLeituras ? converteLeituras(pastaTemp()) : QStringList{};
    if (!log.isEmpty()) {
        // Appended, so the messages of several routes in one import stay together.
        memoLog += log;
        memoVisivel = true;
    }
    animacao = false;
    textoExpRota = tr_("Pronto");
    statusContaSub.clear();
    emit mudou();
    // Started from the event loop, after the current call has returned, so that the imports do not
    // nest inside one another.
    if (!m_filaImporta.isEmpty())
        QTimer::singleShot(0, this, &ColetorRotas::enviaProximaImportacao);
}

void ColetorRotas::Files_To_Bal()
{
    if (converteBalanceamento)
        converteBalanceamento(pastaTemp());
}

void ColetorRotas::btn_Dados_BalanceClick()
{
    memoVisivel = false;
    Set_Btn_State(false);
    esvaziaTemp();
    if (Found_ZR31x) {
        // Gives an empty path when pastaColetor is empty or nothing is found. A card without this
        // folder therefore copies nothing, and the conversion finds no jobs.
        const QString pasta = arquivoNoColetor(QStringLiteral("DIRBAL"));
        if (pastaColetor.isEmpty()) {
            My_Message(tr_("Verifique o Cartão do Coletor"));
        } else {
            if (!pasta.isEmpty())
                copiaParaTemp(pasta);
            Files_To_Bal();
        }
        Set_Btn_State(true);
        return;
    }
    // The buttons, switched off above, stay off while the answer is awaited; if the collector
    // falls silent, semResposta switches them on again.
    inicioTransferencia();
    if (!m_link.Envia_Comando_HID(QStringLiteral("GET_BAL"))) {
        fimTransferencia();
        Set_Btn_State(true);
    }
}

void ColetorRotas::btn_Dados_InspClick()
{
    // The answers are read straight from the card, so this works only with a mounted drive and has
    // no HID way.
    if (!Found_ZR31x || pastaColetor.isEmpty()) {
        My_Message(tr_("Verifique o Cartão do Coletor"));
        return;
    }
    animacao = true;
    emit mudou();
    PastaTrabalho planilha;
    ExportaRespostasColetor(pastaColetor, planilha);
    QString caminho, erro;
    // The message names the workbook's path when there is one, so the user can still find the
    // file; otherwise it gives the error.
    if (!apresentaPastaTrabalho(planilha, tr_("Respostas"), abridor, &caminho, &erro))
        My_Message(tr_("Verifique se o Excel está instalado") + QLatin1Char('\n') + (caminho.isEmpty() ? erro : caminho));
    animacao = false;
    emit mudou();
}

bool ColetorRotas::podeExportarInspetores()
{
    // No user list counts as not being administrator. btn_exporta_inspetorClick relies on this
    // when it uses usuarios without a test of its own.
    if (usuarios && usuarios->Administrador())
        return true;
    My_Message(tr_("Somente o administrador exporta a lista de inspetores"));
    return false;
}

bool ColetorRotas::btn_exporta_inspetorClick(const QStringList& pins)
{
    if (!podeExportarInspetores())
        return false;
    if (!Found_ZR31x || pastaColetor.isEmpty()) {
        My_Message(tr_("Verifique o Cartão do Coletor"));
        return false;
    }
    const QStringList nomes = usuarios->Nomes();
    QList<InspetorColetor> lista;
    for (int i = 0; i < nomes.size(); ++i) {
        // pins match the user names by position, and a list that is too short gives empty texts. A
        // user without a PIN is still listed, with no number.
        const QString pin = pins.value(i);
        if (pin.isEmpty()) {
            lista.append({nomes[i], std::nullopt});
            continue;
        }
        // One wrong PIN ends the export before anything is written, so the card keeps the list it
        // had.
        if (!usuarios->Confere(i, pin)) {
            My_Message(tr_("Senha incorreta") + QStringLiteral(": ") + nomes[i]);
            return false;
        }
        lista.append({nomes[i], pin.toULongLong()});
    }
    const bool ok = EscreveListaInspetores(pastaColetor, lista, salvaSenhas);
    My_Message(ok ? tr_("Arquivo Criado") : tr_("Erro ao salvar arquivo"));
    return ok;
}

void ColetorRotas::btn_Get_LogClick()
{
    if (Found_ZR31x) {
        if (pastaColetor.isEmpty()) {
            My_Message(tr_("Verifique o Cartão do Coletor"));
            return;
        }
        QByteArray bytes;
        const QString log = arquivoNoColetor(QStringLiteral("DIRLOG/LOG.TXT"));
        // A log that is missing or cannot be read leaves the memo as it was.
        if (!log.isEmpty() && leArquivoInteiro(log, bytes))
            mostraLog(LinhasColetor(bytes));
        return;
    }
    esvaziaTemp();
    inicioTransferencia();
    if (!m_link.Envia_Comando_HID(QStringLiteral("GET_LOG")))
        fimTransferencia();
}

} // namespace koru
