/*
 * Keeps the route log as rows of cells and carries it to and from its JSON file. PoeCelula and
 * DeBytes both strip empty cells from the end of a row, and ProcuraLinha depends on it because it
 * compares row lengths. RegistraLeitura finds or appends the point's row and inserts the new
 * reading right below it, so a group runs from the latest reading logged to the earliest. Carrega
 * and Salva add the file handling around DeBytes and ParaBytes.
 */
#include "routes/LogRota.h"

#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "platform/PastaOculta.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace koru {

namespace {
const TCelulaLog CelulaVazia;
// A cell with an image and no text still counts as filled, so trimming keeps it.
bool vazia(const TCelulaLog& c) { return c.Texto.isEmpty() && c.Imagem < 0; }
} // namespace

void TLogRota::Limpa()
{
    m_colunas = 2;
    m_linhas = QList<Linha>(2);
}

TCelulaLog TLogRota::Celula(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= m_linhas[linha].size())
        return CelulaVazia;
    return m_linhas[linha][coluna];
}

// The grid grows before the empty-cell test, so putting an empty cell far out still adds rows and
// raises the column count, while the row itself stays short.
void TLogRota::PoeCelula(int linha, int coluna, const TCelulaLog& celula)
{
    if (linha < 0 || coluna < 0)
        return;
    if (linha >= m_linhas.size())
        m_linhas.resize(linha + 1);
    m_colunas = std::max(m_colunas, coluna + 1);
    Linha& l = m_linhas[linha];
    if (coluna >= l.size()) {
        if (vazia(celula))
            return;
        l.resize(coluna + 1);
    }
    l[coluna] = celula;
    // Clearing the last cell can expose empty ones before it: A, empty, C with C cleared leaves
    // just A.
    while (!l.isEmpty() && vazia(l.constLast()))
        l.removeLast();
}

QStringList TLogRota::TextosLinha(int linha) const
{
    QStringList t;
    if (linha >= 0 && linha < m_linhas.size())
        for (const TCelulaLog& c : m_linhas[linha])
            t.append(c.Texto);
    return t;
}

int TLogRota::ProcuraLinha(const QString& S) const
{
    const QStringList partes = S.split(QLatin1Char('\\'));
    const int k = int(partes.size());
    // Row 0 is skipped because it holds the route's file name in column 1, which a one-component S
    // could equal. For "A\B" k is 2, so a candidate row must have 3 cells.
    for (int i = 1; i < m_linhas.size(); ++i) {
        const Linha& l = m_linhas[i];
        // Columns 1..k and nothing written after them (the row is kept without trailing empties).
        if (l.size() != k + 1)
            continue;
        bool igual = true;
        for (int c = 0; c < k && igual; ++c)
            igual = l[c + 1].Texto == partes[c];
        if (igual)
            return i;
    }
    // One past the last row, so RegistraLeitura can hand the result to ColoCaLinha, which then
    // appends the point.
    return RowCount();
}

void TLogRota::ColoCaLinha(int Lin, const QString& S)
{
    if (Lin < 0)
        return;
    if (Lin >= m_linhas.size())
        m_linhas.resize(Lin + 1);
    const QStringList partes = S.split(QLatin1Char('\\'));
    for (int c = 0; c < partes.size(); ++c) {
        // Starting from the cell already there keeps its image. Cells past the last component are
        // left as they are.
        TCelulaLog cel = Celula(Lin, c + 1);
        cel.Texto = partes[c];
        PoeCelula(Lin, c + 1, cel);
    }
    m_colunas = std::max(m_colunas, int(partes.size()) + 1);
}

void TLogRota::InsereLinha(int Lin)
{
    m_linhas.insert(std::clamp(Lin, 0, int(m_linhas.size())), Linha());
}

void TLogRota::RegistraLeitura(const QString& arquivo, double data, int alarme, const std::vector<TBandaLog>& bandas)
{
    const int lin = ProcuraLinha(arquivo);
    ColoCaLinha(lin, arquivo);
    InsereLinha(lin + 1);
    // The leading '\' yields an empty first component, so column 1 stays empty and Grupos counts
    // the row with the point above it; the label goes to column 2 and the date to column 3.
    ColoCaLinha(lin + 1, QStringLiteral("\\") + tr_("Lido em") + QLatin1Char('\\') + DateToStr(data)
                             + QLatin1Char(' ') + TimeToStr(data));
    if (alarme < 2)
        return;
    InsereLinha(lin + 2);
    ColoCaLinha(lin + 2, QStringLiteral("\\") + tr_("Alarme em") + QLatin1Char(' ') + arquivo);
    int l = lin + 3;
    for (const TBandaLog& b : bandas) {
        InsereLinha(l);
        // The band text and the value may hold '\' of their own: they are put cell by cell.
        PoeCelula(l, 2, {QStringLiteral(" "), b.Imagem});
        PoeCelula(l, 3, {b.Texto, -1});
        PoeCelula(l, 4, {b.Valor, -1});
        ++l;
    }
}

std::vector<std::pair<int, int>> TLogRota::Grupos() const
{
    std::vector<std::pair<int, int>> grupos;
    for (int i = 1; i < m_linhas.size(); ++i) {
        if (Celula(i, 1).Texto.isEmpty())
            continue;
        // With column 1 reading "A", empty, empty, "B" from row 1, the groups are (1, 3) and (4,
        // 4).
        int fim = i;
        while (fim + 1 < m_linhas.size() && Celula(fim + 1, 1).Texto.isEmpty())
            ++fim;
        grupos.emplace_back(i, fim);
        i = fim;
    }
    return grupos;
}

QByteArray TLogRota::ParaBytes() const
{
    Json linhas = Json::array();
    Json imagens = Json::array();
    for (int i = 0; i < m_linhas.size(); ++i) {
        Json l = Json::array();
        for (int c = 0; c < m_linhas[i].size(); ++c) {
            const TCelulaLog& cel = m_linhas[i][c];
            l.push_back(jsonTexto(cel.Texto));
            if (cel.Imagem >= 0)
                imagens.push_back(Json{{"Linha", i}, {"Coluna", c}, {"Imagem", cel.Imagem}});
        }
        linhas.push_back(std::move(l));
    }
    Json raiz = Json::object();
    raiz["Colunas"] = m_colunas;
    raiz["Linhas"] = std::move(linhas);
    raiz["Imagens"] = std::move(imagens);
    return escreveJson(raiz, true);
}

bool TLogRota::DeBytes(const QByteArray& bytes, QString* erro)
{
    Json raiz;
    if (!leJson(bytes, &raiz, erro))
        return false;
    const Json* colunas = membro(raiz, "Colunas");
    const Json* linhas = membro(raiz, "Linhas");
    const Json* imagens = membro(raiz, "Imagens");
    auto malFormado = [erro] {
        if (erro)
            *erro = tr_("O arquivo não é um relatório de rota");
        return false;
    };
    if (!colunas || !colunas->is_number_integer() || !linhas || !linhas->is_array()
        || (imagens && !imagens->is_array()))
        return malFormado();
    // Built in a separate log and moved over at the end, so a false return leaves the current
    // contents untouched.
    TLogRota lido;
    lido.m_linhas.clear();
    // The same ceiling of 10000 is applied to image columns below, so a stray number in the file
    // cannot make PoeCelula allocate a huge row.
    lido.m_colunas = int(std::clamp<qint64>(colunas->get<qint64>(), 2, 10000));
    for (const Json& l : *linhas) {
        if (!l.is_array())
            return malFormado();
        Linha linha;
        for (const Json& cel : l) {
            if (!cel.is_string())
                return malFormado();
            linha.append({textoJson(cel.get<std::string>()), -1});
        }
        lido.m_linhas.append(linha);
        // Images are not placed yet, so a trailing cell with just an image is dropped here;
        // PoeCelula lengthens the row again when the image is put back.
        for (int c = int(linha.size()) - 1; c >= 0 && vazia(linha[c]); --c)
            lido.m_linhas.last().removeLast();
    }
    if (imagens)
        for (const Json& im : *imagens) {
            const Json* l = membro(im, "Linha");
            const Json* c = membro(im, "Coluna");
            const Json* i = membro(im, "Imagem");
            if (!l || !c || !i || !l->is_number_integer() || !c->is_number_integer() || !i->is_number_integer())
                return malFormado();
            const qint64 li = l->get<qint64>(), co = c->get<qint64>();
            if (li >= 0 && li < lido.m_linhas.size() && co >= 0 && co < 10000) {
                TCelulaLog cel = lido.Celula(int(li), int(co));
                cel.Imagem = int(i->get<qint64>());
                lido.PoeCelula(int(li), int(co), cel);
            }
        }
    while (lido.m_linhas.size() < 2)
        lido.m_linhas.append(Linha());
    *this = std::move(lido);
    return true;
}

TLogRota::TCarga TLogRota::Carrega(const QString& nome, QString* erro, QString* separado)
{
    Limpa();
    if (separado)
        separado->clear();
    QFile f(nome);
    if (!f.exists())
        return TCarga::Ausente;
    QString e;
    if (f.open(QIODevice::ReadOnly) && DeBytes(f.readAll(), &e))
        return TCarga::Lido;
    // When the open failed DeBytes never ran and e is empty, so the reason comes from the file.
    if (e.isEmpty())
        e = f.errorString();
    if (erro)
        *erro = e;
    // Closed before it is set aside, since Windows can refuse to rename an open file.
    f.close();
    const QString novo = SeparaTendenciaIlegivel(nome, agoraNumero());
    if (separado)
        *separado = novo;
    return TCarga::Ilegivel;
}

bool TLogRota::Salva(const QString& nome, bool oculto, QString* erro) const
{
    if (!salvaAtomico(nome, ParaBytes(), erro))
        return false;
    // The contents are already on disk here, so false can also mean that just the hidden mark
    // failed.
    return definePastaOculta(nome, oculto, erro);
}

QString NomeLogRota(const QString& nomeRota)
{
    // Just the last extension goes: "Norte.1.abc" gives "Norte.1.LogRota8".
    const QFileInfo fi(nomeRota);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".LogRota8"));
}

} // namespace koru
