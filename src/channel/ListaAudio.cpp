/*
 * Names, recognises and lists the MP3 recordings of a folder, with the file name as the only
 * source of each recording's moment. NomeGravacao turns a day number into a free name;
 * DataDaGravacao reads a name back into a day number, and carrega uses it to decide which files
 * become rows. The row methods read the list that the last carrega left, and build paths from the
 * folder stored with it.
 */
#include "channel/ListaAudio.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace koru {

namespace {

const QString ExtensaoGravacao = QStringLiteral(".MP3");

bool ehGravacao(const QFileInfo& fi) { return fi.suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0; }

} // namespace

QString NomeGravacao(const QString& pasta, double dia)
{
    QSet<QString> tomados;
    // Folders, hidden and system entries count as taken too, since they also occupy a name.
    const QDir dir(pasta);
    for (const QString& n : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        tomados.insert(n.toUpper());
    const double segundo = 1.0 / 86400.0;
    for (;;) {
        const QString stem = NomeArquivoDaData(dia);
        // An empty stem is the only way out without a name, so callers must expect an empty
        // result.
        if (stem.isEmpty())
            return {};
        const QString nome = stem + ExtensaoGravacao;
        if (!tomados.contains(nome.toUpper()))
            return nome;
        // A step that still gives a taken name merely leads to another pass.
        dia += segundo;
    }
}

bool DataDaGravacao(const QString& nome, double& dia)
{
    // Thirteen characters are 6 digits, the underscore and 6 digits; what follows them is not
    // checked here.
    if (nome.size() < 13 || nome.at(6) != QLatin1Char('_'))
        return false;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        // Pairs start at 0, 2, 4 and, past the underscore, at 7, 9, 11: i = 3 gives 2 x 3 + 1 = 7.
        const int p = i < 3 ? 2 * i : 2 * i + 1;
        const int a = nome.at(p).unicode() - '0', b = nome.at(p + 1).unicode() - '0';
        if (a < 0 || a > 9 || b < 0 || b > 9)
            return false;
        v[i] = a * 10 + b;
    }
    // Digits alone are not enough: 240230_101500 fails here because February has no day 30.
    const QDate data(2000 + v[0], v[1], v[2]);
    const QTime hora(v[3], v[4], v[5]);
    if (!data.isValid() || !hora.isValid())
        return false;
    dia = dataHoraParaNumero(data, hora);
    return true;
}

int TListaAudio::carrega(const QString& pasta)
{
    beginResetModel();
    m_pasta = pasta;
    m_linhas.clear();
    if (!pasta.isEmpty()) {
        const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
        for (const QFileInfo& fi : arquivos) {
            double dia = 0;
            if (!ehGravacao(fi) || !DataDaGravacao(fi.fileName(), dia))
                continue;
            m_linhas.push_back({fi.fileName(), DateToStr(dia) + QLatin1Char(' ') + TimeToStr(dia)});
        }
        // Fixed-width fields from year down to second make name order the order in time.
        std::sort(m_linhas.begin(), m_linhas.end(),
                  [](const TGravacao& a, const TGravacao& b) { return a.nome < b.nome; });
    }
    endResetModel();
    return int(m_linhas.size());
}

void TListaAudio::limpa()
{
    // m_pasta stays as it was, so pasta() still names the folder after the rows are gone.
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

QString TListaAudio::arquivo(int linha) const
{
    if (linha < 0 || linha >= int(m_linhas.size()))
        return {};
    return QDir(m_pasta).filePath(m_linhas[size_t(linha)].nome);
}

QString TListaAudio::texto(int linha) const
{
    if (linha < 0 || linha >= int(m_linhas.size()))
        return {};
    return m_linhas[size_t(linha)].texto;
}

// A flat list: a valid parent is a row, and rows have no children.
int TListaAudio::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_linhas.size()); }

QVariant TListaAudio::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    if (role == Qt::DisplayRole)
        return texto(index.row());
    if (role == ArquivoRole)
        return arquivo(index.row());
    return {};
}

} // namespace koru
