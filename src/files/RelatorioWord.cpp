/*
 * Builds a report by appending blocks to a document read from a template and saving it under a new
 * name. abre() must succeed first, because it chooses the path that salva() later writes to; the
 * block methods change only the document in memory, so what they add reaches the disk at the next
 * salva(). The static functions turn numeric codes into the texts of captions and status rows.
 */
#include "files/RelatorioWord.h"

#include "platform/PastaTrabalho.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

namespace koru {

namespace {

// A free name for the copy in a folder: the stamp, and a number when two copies share it.
QString nomeLivre(const QString& pasta, const QString& base)
{
    QString nome = pasta + QLatin1Char('/') + base + QStringLiteral(".docx");
    // The count starts at 2, so the names tried are "x.docx", "x (2).docx", "x (3).docx", up to
    // the first one not in use.
    for (int n = 2; QFileInfo::exists(nome); ++n)
        nome = pasta + QLatin1Char('/') + base + QStringLiteral(" (%1).docx").arg(n);
    return nome;
}

QList<CelulaDocx> linhaRotulo(const QString& rotulo, const QString& valor)
{
    return {celulaTexto(rotulo, true), celulaTexto(valor)};
}

} // namespace

bool RelatorioWord::abre(const QString& modelo, const QDateTime& agora, QString* erro)
{
    // Clearing the path first makes aberto() false for as long as this opening has not succeeded,
    // even if an earlier report was open.
    m_caminho.clear();
    if (!m_doc.abreModelo(modelo, erro))
        return false;
    const QFileInfo info(modelo);
    // completeBaseName drops only the last extension: "modelo.v2.docx" opened on 10/03/2024 at
    // 14:15:00 gives "modelo.v2_240310_141500".
    const QString base = info.completeBaseName() + QLatin1Char('_') + agora.toString(QStringLiteral("yyMMdd_HHmmss"));
    QString caminho = nomeLivre(info.absolutePath(), base);
    // This first save also tests whether the template's folder can be written to.
    if (!m_doc.salva(caminho, erro)) {
        // A template in a folder that takes no file (read-only, a disc): the private folder.
        const QString privada = pastaPlanilhas(erro);
        if (privada.isEmpty())
            return false;
        // The name is searched again, since the one found free beside the template may be taken in
        // this folder.
        caminho = nomeLivre(privada, base);
        if (!m_doc.salva(caminho, erro))
            return false;
    }
    m_caminho = caminho;
    return true;
}

void RelatorioWord::tabelaPonto(const QString& maquina, const QString& ponto, const QString& medida)
{
    m_doc.adicionaTabela({linhaRotulo(tr_("Máquina:"), maquina), linhaRotulo(tr_("Nome do Ponto"), ponto),
                          linhaRotulo(tr_("Tipo de Medida"), medida)});
}

bool RelatorioWord::foto(const ImagemDocx& imagem) { return m_doc.adicionaImagem(imagem); }

bool RelatorioWord::grafico(const ImagemDocx& imagem, const QString& legenda)
{
    // A refused picture adds neither the table nor its caption.
    if (!DocumentoDocx::imagemAceita(imagem))
        return false;
    // The paragraph keeps this table apart from the one before it; word processors tend to join
    // tables that touch.
    m_doc.adicionaParagrafo();
    return m_doc.adicionaTabela({{celulaImagem(imagem)}, {celulaTexto(legenda)}});
}

void RelatorioWord::tabelaStatus(uint8_t alarmeFrame, const QString& diagnostico, const QString& recomendacao)
{
    m_doc.adicionaParagrafo();
    m_doc.adicionaTabela({linhaRotulo(tr_("STATUS"), textoStatus(alarmeFrame)),
                          linhaRotulo(tr_("Diagnóstico"), diagnostico),
                          linhaRotulo(tr_("Recomendação"), recomendacao)});
}

void RelatorioWord::quebraPagina() { m_doc.adicionaQuebraPagina(); }

bool RelatorioWord::salva(QString* erro) const
{
    // Without a successful abre() there is no path to write to, so the call ends with a message
    // before reaching the document.
    if (!aberto()) {
        if (erro)
            *erro = tr_("Não foi possível salvar o arquivo") + ' ' + QDir::toNativeSeparators(m_caminho);
        return false;
    }
    return m_doc.salva(m_caminho, erro);
}

QString RelatorioWord::legendaEspectro(int normaIndex)
{
    static const char* const tipos[] = {"Envelope", "Aceleração", "Velocidade"};
    // The range check protects the array index below; an index of 1 gives the text for
    // "Aceleração".
    if (normaIndex < 0 || normaIndex > 2)
        return {};
    return tr_("Espectro de ") + tr_(tipos[normaIndex]);
}

QString RelatorioWord::textoStatus(uint8_t alarmeFrame)
{
    if (alarmeFrame < 2)
        return tr_("OK");
    return tr_("Alarme") + (alarmeFrame == 2 ? QStringLiteral("1") : QStringLiteral("2"));
}

} // namespace koru
