/*
 * Turns the collector's inspection files into workbook sheets. The export first gathers the item
 * files, then pairs each with the answers file of the same base name in the same folder and writes
 * names, date and items. The machine's names are not in those files: they are decoded from the
 * file name, two characters per level, through the tables in that folder.
 */
#include "routes/RespostasColetor.h"

#include "core/Geral.h"
#include "core/Tipos.h"
#include "platform/PastaTrabalho.h"
#include "platform/Translate.h"
#include "routes/EstruturaColetor.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace koru {

namespace {

// An entry of dir by name, any case; empty when there is none.
QString entrada(const QDir& dir, const QString& nome)
{
    return CaminhoSemCaixa(dir.path(), {nome});
}

// The name at a two-character base-36 position (from 1) of a table.
bool nomeNaTabela(const QString& tabela, const QString& codigo, QString& nome)
{
    bool ok = false;
    // Base 36 makes "0A" entry 10 and "10" entry 36.
    const int pos = codigo.toInt(&ok, 36);
    const QStringList nomes = LinhasArquivoColetor(tabela);
    if (!ok || pos < 1 || pos > nomes.size())
        return false;
    nome = nomes[pos - 1].trimmed();
    return true;
}

} // namespace

QStringList NomesDaMaquinaColetor(const QString& arquivoIsp)
{
    const QFileInfo fi(arquivoIsp);
    const QDir dir = fi.absoluteDir();
    QString prefixo = fi.completeBaseName();
    QStringList nomes;
    // The prefix "0" has no levels to decode, so its one name is the first line of "00.TXT".
    if (prefixo != QLatin1String("0")) {
        // The deepest level comes first in the prefix, hence the prepend. "0A02" reads entry 10 of
        // "02.TXT", then entry 2 of "0.TXT".
        while (prefixo.size() >= 2) {
            const QString codigo = prefixo.left(2);
            prefixo = prefixo.mid(2);
            const QString tabela = entrada(dir, (prefixo.isEmpty() ? QStringLiteral("0") : prefixo) + QStringLiteral(".TXT"));
            QString nome;
            if (tabela.isEmpty() || !nomeNaTabela(tabela, codigo, nome))
                return {};
            nomes.prepend(nome);
        }
        // A character left over means an odd length, which cannot be split into codes.
        if (!prefixo.isEmpty())
            return {};
    }
    const QStringList topo = LinhasArquivoColetor(entrada(dir, QStringLiteral("00.TXT")));
    if (topo.isEmpty())
        return {};
    nomes.prepend(topo.first().trimmed());
    return nomes;
}

int ExportaRespostasColetor(const QString& pasta, PastaTrabalho& planilha)
{
    QStringList isps;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString c = it.next();
        if (c.endsWith(QLatin1String(".ISP"), Qt::CaseInsensitive) && !it.fileInfo().isSymLink())
            isps << c;
    }
    // Directory iteration has no guaranteed order; sorting the full paths keeps the sheet order
    // repeatable.
    std::sort(isps.begin(), isps.end());
    int maquinas = 0;
    for (const QString& isp : isps) {
        const QFileInfo fi(isp);
        const QString rsp = entrada(fi.absoluteDir(), fi.completeBaseName() + QStringLiteral(".RSP"));
        if (rsp.isEmpty())
            continue;
        const QStringList nomes = NomesDaMaquinaColetor(isp);
        for (int c = 0; c < nomes.size(); ++c)
            planilha.texto(1, c + 1, nomes[c]);
        planilha.data(2, 1, DataArquivo(rsp));
        const QStringList itens = LinhasArquivoColetor(isp);
        // An empty answers file gives an empty string here, so the items are still listed, without
        // digits.
        const QString respostas = LinhasArquivoColetor(rsp).value(0);
        for (int i = 0; i < itens.size(); ++i) {
            const QChar d = i < respostas.size() ? respostas[i] : QChar();
            const int v = d.isDigit() ? d.digitValue() : -1;
            planilha.texto(3 + i, 1, itens[i]);
            planilha.texto(3 + i, 2, d.isNull() ? QString() : QString(d));
            // With three items and answers "07", the first gets the name for 0, the second shows 7
            // with "?", and the third a blank with "?".
            planilha.texto(3 + i, 3, v >= 0 && v <= 3 ? tr_(NomesQualidade[size_t(v)]) : QStringLiteral("?"));
        }
        planilha.adicionaFolha();
        ++maquinas;
    }
    return maquinas;
}

} // namespace koru
