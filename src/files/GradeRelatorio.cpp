/*
 * Holds the report as rows of equal width and announces changes to attached views through the Qt
 * model signals. A write passes from escreve through garanteLinhas to defineLinhas, which appends
 * missing rows before the cell is stored. Reads, including those of data, go through celula, whose
 * range check lets callers probe any position.
 */
#include "files/GradeRelatorio.h"

#include <QColor>

namespace koru {

namespace {

// celula returns a reference, so its out-of-range answer has to be an object that outlives the
// call.
const CelulaRelatorio kVazia;

QColor corQt(CorRelatorio cor)
{
    switch (cor) {
    case CorRelatorio::Azul: return QColor(0, 0, 255);
    case CorRelatorio::Marrom: return QColor(128, 0, 0);
    case CorRelatorio::Vermelho: return QColor(255, 0, 0);
    // Black leaves the switch for the final return, which also catches a value outside the
    // enumeration.
    case CorRelatorio::Preto: break;
    }
    return QColor(0, 0, 0);
}

} // namespace

GradeRelatorio::GradeRelatorio(QObject* parent) : QAbstractTableModel(parent) { limpa(1, 1); }

void GradeRelatorio::limpa(int colunas, int linhas)
{
    beginResetModel();
    // At least one column must exist, because caminhoLinha reads column m_colunas - 1.
    m_colunas = qMax(1, colunas);
    m_linhas.assign(size_t(qMax(0, linhas)), std::vector<CelulaRelatorio>(size_t(m_colunas)));
    endResetModel();
}

const CelulaRelatorio& GradeRelatorio::celula(int coluna, int linha) const
{
    if (linha < 0 || linha >= linhas() || coluna < 0 || coluna >= m_colunas)
        return kVazia;
    return m_linhas[size_t(linha)][size_t(coluna)];
}

void GradeRelatorio::removeLinha(int linha)
{
    if (linha < 0 || linha >= linhas())
        return;
    beginRemoveRows({}, linha, linha);
    m_linhas.erase(m_linhas.begin() + linha);
    endRemoveRows();
}

void GradeRelatorio::arrumaLinhasEmBranco(const std::function<void()>& aCadaRemocao,
                                          const std::function<bool()>& continua)
{
    int i = 0;
    while (i < linhas() - 2) {
        if (continua && !continua())
            return;
        if (texto(0, i).isEmpty() && texto(0, i + 1).isEmpty()) {
            removeLinha(i);
            if (aCadaRemocao)
                aCadaRemocao();
        } else {
            ++i;
        }
    }
}

QString GradeRelatorio::textoLinha(int linha) const
{
    QStringList partes;
    for (int c = 0; c < m_colunas - 1; ++c)
        partes << texto(c, linha);
    // Only trailing empties go; one between filled cells keeps its place, so a, "", b gives "a |
    // | b".
    while (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    return partes.join(QLatin1String(" | "));
}

void GradeRelatorio::titulo(const QString& texto) { escreve(0, 0, texto); }

void GradeRelatorio::escreve(int coluna, int linha, const QString& texto, CorRelatorio cor, int imagem)
{
    if (coluna < 0 || coluna >= m_colunas || linha < 0)
        return;
    garanteLinhas(linha + 1);
    m_linhas[size_t(linha)][size_t(coluna)] = CelulaRelatorio{texto, cor, imagem};
    const QModelIndex i = index(linha, coluna);
    emit dataChanged(i, i);
}

void GradeRelatorio::garanteLinhas(int n)
{
    if (n > linhas())
        defineLinhas(n);
}

void GradeRelatorio::defineLinhas(int n)
{
    n = qMax(0, n);
    const int atual = linhas();
    if (n > atual) {
        // The announced range is inclusive and precedes the resize: growing from 3 to 5 lines
        // announces 3 to 4.
        beginInsertRows({}, atual, n - 1);
        m_linhas.resize(size_t(n), std::vector<CelulaRelatorio>(size_t(m_colunas)));
        endInsertRows();
    } else if (n < atual) {
        beginRemoveRows({}, n, atual - 1);
        m_linhas.resize(size_t(n));
        endRemoveRows();
    }
}

int GradeRelatorio::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent reports zero rows.
    return parent.isValid() ? 0 : linhas();
}

int GradeRelatorio::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_colunas;
}

QVariant GradeRelatorio::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const CelulaRelatorio& c = celula(index.column(), index.row());
    switch (role) {
    case Qt::DisplayRole: return c.texto;
    case Qt::ForegroundRole: return corQt(c.cor);
    case PapelImagem: return c.imagem;
    case PapelCor: return int(c.cor);
    default: return {};
    }
}

} // namespace koru
