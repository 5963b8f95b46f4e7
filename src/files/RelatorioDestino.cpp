/*
 * Gathers the cells of a report in a workbook model in memory and turns it into a spreadsheet file
 * at the end of the run. One class serves both formats: the factories give it the target kind, the
 * failure text and the function that writes and presents the file. Titles and cells only fill the
 * model, and conclui() hands it to that function, which also reports the path.
 */
#include "files/RelatorioDestino.h"

#include "platform/PlanilhaOds.h"
#include "platform/Translate.h"

namespace koru {

namespace {

// A spreadsheet target: the cells gathered in a workbook, written and opened at the end.
class DestinoPlanilha : public RelatorioDestino {
public:
    using Apresenta = std::function<bool(const PastaTrabalho&, const AbridorDocumento&, QString*, QString*)>;

    DestinoPlanilha(Alvo alvo, AbridorDocumento abridor, Apresenta apresenta, QString falha)
        : m_alvo(alvo), m_abridor(std::move(abridor)), m_apresenta(std::move(apresenta)),
          m_falha(std::move(falha))
    {
        if (m_alvo == Alvo::Calc)
            m_pasta.nomeiaFolha(0, QStringLiteral("Planilha1"));
    }

    Alvo alvo() const override { return m_alvo; }
    void titulo(const QString& texto) override { m_pasta.texto(1, 1, texto); }
    void escreve(int coluna, int linha, const QString& texto, CorRelatorio, int) override
    {
        // ".xlsx" (row r, column c + 1) from 1; ".ods" (column c, row r) from 0, kept here
        // from 1 as the workbook model counts.
        if (m_alvo == Alvo::Planilha)
            m_pasta.texto(linha, coluna + 1, texto);
        else
            m_pasta.texto(linha + 1, coluna + 1, texto);
    }
    bool conclui(QString* erro) override
    {
        QString motivo;
        // The path goes straight into the member, so caminho() can answer after a failure too,
        // when the function has set it.
        if (m_apresenta(m_pasta, m_abridor, &m_caminho, &motivo))
            return true;
        if (erro) {
            *erro = m_falha;
            // A known path takes precedence over the reason, so the user is told where the file
            // is; the reason appears only when there is no path.
            if (!m_caminho.isEmpty())
                *erro += "\n" + m_caminho;
            else if (!motivo.isEmpty())
                *erro += "\n" + motivo;
        }
        return false;
    }
    QString caminho() const override { return m_caminho; }

private:
    Alvo m_alvo;
    AbridorDocumento m_abridor;
    Apresenta m_apresenta;
    QString m_falha;
    PastaTrabalho m_pasta;
    QString m_caminho;
};

} // namespace

std::unique_ptr<RelatorioDestino> criaDestinoXlsx(AbridorDocumento abridor)
{
    // The failure text is translated here, when the target is created, not when the failure
    // happens.
    return std::make_unique<DestinoPlanilha>(
        RelatorioDestino::Alvo::Planilha, std::move(abridor),
        [](const PastaTrabalho& pasta, const AbridorDocumento& a, QString* caminho, QString* erro) {
            return apresentaPastaTrabalho(pasta, QStringLiteral("Relatorio"), a, caminho, erro);
        },
        tr_("Verifique se o Excel está instalado"));
}

std::unique_ptr<RelatorioDestino> criaDestinoOds(AbridorDocumento abridor)
{
    return std::make_unique<DestinoPlanilha>(
        RelatorioDestino::Alvo::Calc, std::move(abridor),
        [](const PastaTrabalho& pasta, const AbridorDocumento& a, QString* caminho, QString* erro) {
            return apresentaPlanilhaOds(pasta, QStringLiteral("Relatorio"), a, caminho, erro);
        },
        tr_("Verifique se o OpenOffice Calc está instalado"));
}

} // namespace koru
