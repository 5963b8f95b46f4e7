/*
 * Turns files named at start-up and requests in a polled JSON file into work for m_doc and m_cmd.
 * A tick compares the file's bytes and time with m_tratada, starts at most one action (open a
 * configuration or acquire) and writes the outcome into the same file. m_tratada is set before the
 * action runs, compared again before the answer is written and renewed after it, so neither a
 * request nor its answer is taken for a new one.
 */
#include "shell/ComandoExterno.h"

#include "frame/DocumentoTendencia.h"
#include "platform/JsonDoc.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/SemEspera.h"
#include "platform/Translate.h"
#include "shell/DocumentoConfig.h"
#include "shell/PortaoExterno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <filesystem>
#include <system_error>

namespace koru {

void TComandoExterno::GetParam(const QStringList& argumentos)
{
    for (const QString& a : argumentos)
        AbreParametro(a);
}

void TComandoExterno::AbreParametro(const QString& argumento)
{
    const QFileInfo fi(argumento);
    if (!fi.isFile())
        return;
    const QString extensao = fi.suffix().toUpper();
    const QString caminho = fi.absoluteFilePath();
    QString config;
    // A route ends here: it opens no configuration and leaves the acquisition button as it is.
    if (extensao == QLatin1String("ROTA8")) {
        m_cmd.AbreRota(caminho);
        return;
    } else if (extensao == QLatin1String("CFG9")) {
        config = caminho;
    } else if (extensao == QLatin1String("HST9")) {
        config = ConfigNomeadaNaTendencia(m_p.DiretorioBase(), caminho);
    } else if (extensao == QLatin1String("KORU8")) {
        // The trend document of the measurement's set-up folder.
        const QFileInfoList historicos =
            fi.dir().entryInfoList({QStringLiteral("*.HST9")}, QDir::Files | QDir::Hidden, QDir::Name);
        // The list is sorted by name and the first trend document decides: with A.HST9 and B.HST9,
        // B is not tried even when A names no configuration.
        for (const QFileInfo& h : historicos)
            if (h.suffix().compare(QLatin1String("HST9"), Qt::CaseInsensitive) == 0) {
                config = ConfigNomeadaNaTendencia(m_p.DiretorioBase(), h.absoluteFilePath());
                break;
            }
    } else {
        return;
    }
    if (config.isEmpty())
        return;
    if (m_doc.AbreConfig(config))
        m_doc.AtualizaRecentes();
    // Reached whether or not AbreConfig succeeded; an empty config has already returned above.
    m_cmd.SoltaLerTodosCanais();
}

QString TComandoExterno::ArquivoComando() const
{
    const QString base = m_p.DiretorioBase();
    if (base.trimmed().isEmpty())
        return QString();
    return QDir::cleanPath(base + QStringLiteral("/Command.json"));
}

bool TComandoExterno::CriaArqCommand(const QString& config)
{
    const QString rel = caminhoRelativo(m_p.DiretorioBase(), config);
    if (rel.isEmpty()) {
        My_Message(tr_("Esse arquivo não está no Diretório Base") + QLatin1Char('\n') + QDir::toNativeSeparators(config));
        return false;
    }
    // Starts from an empty document, so an old "Message" does not survive in the new file.
    JsonDoc doc;
    doc.put(QStringLiteral("Config"), jsonTexto(rel));
    // An empty "Result" beside a false "Start" marks a request that still waits for its answer;
    // the timer tests exactly this pair when the configuration is already open.
    doc.put(QStringLiteral("Result"), "");
    doc.put(QStringLiteral("Start"), false);
    QString erro;
    if (!doc.save(ArquivoComando(), &erro)) {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(ArquivoComando())
                   + QLatin1Char('\n') + erro);
        return false;
    }
    return true;
}

std::optional<TComandoExterno::Versao> TComandoExterno::leVersao(const QString& nome)
{
    std::error_code erro;
    // The time is taken before the content. A write between the two pairs the old time with the
    // new bytes, so the next tick sees another version; the reverse order could pair old bytes
    // with the new time and miss the write.
    const auto quando = std::filesystem::last_write_time(std::filesystem::path(QFile::encodeName(nome).toStdString()), erro);
    if (erro)
        return std::nullopt;
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Versao v;
    v.conteudo = f.readAll();
    // readAll returns what it got even on an error, so the error is checked before the bytes count
    // as a version.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    v.modificacao = std::chrono::duration_cast<std::chrono::nanoseconds>(quando.time_since_epoch()).count();
    return v;
}

void TComandoExterno::responde(JsonDoc& comando, const QString& resultado, const QString& motivo)
{
    // comando is the parsed request itself, so keys not touched here go back unchanged.
    comando.put(QStringLiteral("Result"), jsonTexto(resultado));
    comando.put(QStringLiteral("Start"), false);
    QStringList linhas;
    if (!motivo.isEmpty())
        linhas << motivo;
    if (m_avisos)
        for (const QString& a : *m_avisos)
            if (!motivo.contains(a))
                linhas << a;
    const QString mensagem = linhas.join(QLatin1Char('\n'));
    // Without the removal, the reason of an earlier failure would stay beside a later success.
    if (mensagem.isEmpty())
        comando.remove(QStringLiteral("Message"));
    else
        comando.put(QStringLiteral("Message"), jsonTexto(mensagem));
    const QString nome = ArquivoComando();
    // A new request written while this one ran is not answered over: it is taken at the next
    // tick.
    const std::optional<Versao> agora = leVersao(nome);
    // Only the content is compared: a file merely touched while the request ran is still answered.
    if (!m_tratada || !agora || agora->conteudo != m_tratada->conteudo)
        return;
    if (comando.save(nome))
        m_tratada = leVersao(nome);  // the answer is no new command
}

void TComandoExterno::TimerComandoExtTimer()
{
    // An open with its warning box or an acquisition lets the timer tick again meanwhile.
    if (m_ocupado || (Portao && !Portao->Aberto()))
        return;
    const QString nome = ArquivoComando();
    if (nome.isEmpty())
        return;
    if (!QFileInfo::exists(nome)) {
        m_tratada.reset();  // written again later, even with the same content, it is new
        return;
    }
    const std::optional<Versao> versao = leVersao(nome);
    // An unreadable file leaves m_tratada alone, so the next tick tries it again.
    if (!versao || versao == m_tratada)
        return;
    m_tratada = versao;  // handled once, whatever comes of it
    const QScopedValueRollback<bool> ocupado(m_ocupado, true);
    const PortaoExterno::Fecho fecho(Portao);
    // Nobody is there to click: the warnings go into the answer.
    SemEspera semEspera;
    // Declared after semEspera, hence restored before it is destroyed: m_avisos does not outlive
    // the list it points to.
    const QScopedValueRollback<const QStringList*> avisos(m_avisos, &semEspera.avisos);

    JsonDoc comando;
    // Text that is no JSON object gets no answer and, being recorded already, is not parsed again
    // until the file changes.
    if (!comando.parse(versao->conteudo) || !comando.root().is_object())
        return;
    if (const Json* c = comando.find(QStringLiteral("Config"))) {
        // Only a configuration below the base folder; '\' and '/' both separate.
        const QString config = resolveDentroDe(m_p.DiretorioBase(), JsonDoc::asString(*c));
        if (config.isEmpty()) {
            responde(comando, QStringLiteral("Failed"), tr_("Esse arquivo não está no Diretório Base"));
            return;
        }
        if (!mesmoCaminho(config, m_p.NomeConfig())) {
            QString motivo;
            if (m_doc.AbreConfig(config, &motivo))
                responde(comando, QStringLiteral("Opened"));
            else
                responde(comando, QStringLiteral("Failed"), motivo);
            return;  // a "Start" of the same version waits for the next one
        }
        // Already open (the user or a second instance opened it first): a request still waiting
        // for its answer gets one.
        if (!comando.boolean(QStringLiteral("Start")) && comando.string(QStringLiteral("Result")).isEmpty()) {
            // Example: "Start" false with "Result" empty is answered here; once "Result" holds
            // "Opened", later versions pass by without a write.
            responde(comando, QStringLiteral("Opened"));
            return;
        }
    }
    // Also reached without a "Config" key: the acquisition then runs on whatever configuration is
    // open.
    if (comando.boolean(QStringLiteral("Start"))) {
        QString motivo;
        if (m_cmd.AdquireESalva(&motivo))
            responde(comando, QStringLiteral("Saved"));
        else
            responde(comando, QStringLiteral("Failed"), motivo.isEmpty() ? tr_("Aquisição não concluída") : motivo);
    }
}

} // namespace koru
