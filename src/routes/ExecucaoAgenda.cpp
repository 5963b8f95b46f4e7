/*
 * Takes the head of the agenda's queue through one complete run against the main window: open its
 * configuration, check the speed window, read the channels, save, and drop the head. Findings
 * travel through LStatus, which fills while a channel is read and is emptied after it into status
 * rows and alert mails. A run that finds the gate held changes nothing, so the caller can simply
 * try again. The gate stays closed until the run returns, and the reading state is ended inside
 * that span.
 */
#include "routes/ExecucaoAgenda.h"

#include "platform/FormatSettings.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "routes/EmailAgenda.h"

#include <QScopeGuard>

namespace koru {

namespace {

// Holds the outside-request gate for the whole open–read–save.
class Portao {
public:
    // Tied to scope so that each return of the run reopens the gate.
    explicit Portao(IHostAgenda& h) : m_h(h) { m_h.seguraPortao(true); }
    ~Portao() { m_h.seguraPortao(false); }

private:
    IHostAgenda& m_h;
};

} // namespace

QString ExecucaoAgenda::textoDataHora(const QDateTime& t)
{
    const FormatSettings& f = FormatSettings::current();
    return t.toString(f.shortDatePattern() + u' ' + f.longTimePattern());
}

QString ExecucaoAgenda::estadoMostrado(const QString& status)
{
    static const char* const fixos[] = {"Não Lido", "Falha no envio de email", "Não foi possível salvar", "Alarme 1",
                                        "Alarme 2"};
    // Only these exact words are translated; other texts, such as the reason a save gives, come
    // back unchanged.
    for (const char* f : fixos)
        if (status == QString::fromUtf8(f))
            return tr_(f);
    return status;
}

void ExecucaoAgenda::linha(const LinhaStatus& l)
{
    status << l;
    if (mudou)
        mudou();
}

void ExecucaoAgenda::registra(const QString& texto)
{
    // The monitor is taken from the queue's head, so this row names the right one only until the
    // head is removed.
    linha({textoDataHora(relogio()), m_agenda.fila.isEmpty() ? QString() : m_agenda.fila.first().config, {}, texto,
           {}, {}, {}, {}});
}

void ExecucaoAgenda::naoLido(const QString& dataHora, const QString& monitor, const QString& canal)
{
    linha({dataHora, monitor, canal, QStringLiteral("Não Lido"), {}, {}, {}, {}});
}

bool ExecucaoAgenda::abre(const QString& caminho)
{
    IHostAgenda* const m_host = m_h;
    // A configuration already open with channels is used as it stands, without a second
    // AbreConfig.
    if (m_host->NumeroCanais() > 0 && mesmoCaminho(m_host->NomeConfig(), caminho))
        return true;
    QString motivo;
    // Opened means opened: the main window holds the head afterwards.
    return m_host->AbreConfig(caminho, &motivo) && mesmoCaminho(m_host->NomeConfig(), caminho);
}

ExecucaoAgenda::Resultado ExecucaoAgenda::ExecutaAgenda()
{
    if (m_agenda.fila.isEmpty())
        return Resultado::FilaVazia;
    if (!m_h || !m_h->portaoLivre())
        return Resultado::Esperando;
    IHostAgenda* const m_host = m_h;
    Portao portao(*m_host);

    // A copy, since the entry is still needed after it leaves the queue; removeCabeca compares
    // against it so that a queue changed meanwhile does not lose a different head.
    const EntradaFila cabeca = m_agenda.fila.first();
    auto removeCabeca = [&] {
        if (!m_agenda.fila.isEmpty() && m_agenda.fila.first() == cabeca)
            m_agenda.fila.removeFirst();
    };
    const QString D = textoDataHora(relogio());
    const QString M = cabeca.config;

    // A head that cannot be opened (missing, unreadable, outside the base) is tried once more,
    // then it leaves the queue; nothing is read, saved or mailed for it.
    const QString caminho = resolveDentroDe(m_host->DiretorioBase(), cabeca.config);
    if (caminho.isEmpty() || !abre(caminho)) {
        // The first failure leaves the head queued and returns Falhou; the second resets the
        // count, removes the head and writes the unread row.
        if (++m_tentativas >= 2) {
            m_tentativas = 0;
            removeCabeca();
            naoLido(D, M, {});
        }
        return Resultado::Falhou;
    }
    m_tentativas = 0;
    m_host->IniciaLeitura();
    // Makes TerminaLeitura run once: the explicit call before the save clears the flag, and the
    // scope guard covers the early return of the speed check.
    bool lendo = true;
    auto terminaLeitura = [&] {
        if (lendo)
            m_host->TerminaLeitura();
        lendo = false;
    };
    const auto fim = qScopeGuard(terminaLeitura);
    m_host->LimpaStop();

    const LinhaAgenda* row = cabeca.linha >= 0 && cabeca.linha < m_agenda.linhas.size() ? &m_agenda.linhas[cabeca.linha]
                                                                                         : nullptr;
    bool repetiu = false;
    if (row) {
        // Empty or unreadable limits become 0, which sets no bound. Both bounds are strict: with
        // 1000 and 1200, a speed of 1000 is already outside.
        const int min = row->rpmMin.trimmed().toInt();
        const int max = row->rpmMax.trimmed().toInt();
        if (min > 0 || max > 0) {
            bool ok = false;
            int entrada = row->canalRpm.trimmed().toInt(&ok);
            if (!ok)
                entrada = 1;
            m_host->Le_Nivel(entrada);
            double rpm = 0;
            const bool mediu = m_host->Mede_RPM(&rpm);
            repetiu = true;  // the speed check spends the run's retry
            // A limit left empty bounds nothing.
            const bool dentro = mediu && (min <= 0 || rpm > min) && (max <= 0 || rpm < max);
            // Outside the window, or with no speed measured, the line goes to adia and the head is
            // removed without any channel being read.
            if (!dentro) {
                m_agenda.adia(cabeca.linha);
                if (!mediu)
                    naoLido(D, M, {});
                removeCabeca();
                return Resultado::Executou;
            }
        }
    }

    bool algumLido = false;
    for (int c = 0; c < m_host->NumeroCanais(); ++c) {
        // Texts left from before this channel, including an incomplete group of six, must not be
        // listed as its findings.
        LStatus.clear();
        // A pause only ends the loop: channels already read are still saved and the head is still
        // removed.
        if (!rodando())
            break;
        m_host->Le_Nivel(m_host->NrCanal(c));
        bool lido = m_host->LerCanal(c);
        // One retry serves the whole run, not each channel. The reset needs a usable address, but
        // the second read happens even without one.
        if (!lido && !repetiu) {
            repetiu = true;
            if (m_host->LinkInternet()) {
                const QString texto = m_host->EnderecoInternet().trimmed();
                QHostAddress endereco(texto);
                if (endereco.isNull() && resolve)
                    endereco = resolve(texto);
                if (!endereco.isNull())
                    m_host->ResetRemoto(endereco);
            }
            lido = m_host->LerCanal(c);
        }
        if (lido) {
            m_host->GravaRPM(c);
            algumLido = true;
        } else {
            m_host->MarcaNaoLido(c);
            naoLido(D, M, {});
        }
        // The six texts are channel, band, level, the two alarm values and, last, the status,
        // hence achado[5] in fourth place.
        while (LStatus.size() >= 6) {
            const QStringList achado = LStatus.mid(0, 6);
            LStatus.remove(0, 6);
            linha({D, M, achado[0], achado[5], achado[1], achado[2], achado[3], achado[4]});
            const QString texto = textoAlerta(m_host->Lingua(), D, M, achado);
            if (m_agenda.email.enviar && enviaEmail)
                enviaEmail(texto, [this](bool ok) {
                    if (!ok)
                        linha({textoDataHora(relogio()), {}, {}, QStringLiteral("Falha no envio de email"), {}, {}, {}, {}});
                });
        }
    }
    LStatus.clear();
    terminaLeitura();

    // With no channel read there is nothing new to save.
    if (algumLido) {
        QString motivo;
        // A reason the save already said (as a row of its own) is not written twice.
        if (!m_host->SalvaTodos(&motivo) && (status.isEmpty() || status.last().status != motivo))
            linha({D, M, {}, motivo.isEmpty() ? QStringLiteral("Não foi possível salvar") : motivo, {}, {}, {}, {}});
    }
    // Unread channels or a failed save do not keep the head; they show only as status rows.
    removeCabeca();
    return Resultado::Executou;
}

} // namespace koru
