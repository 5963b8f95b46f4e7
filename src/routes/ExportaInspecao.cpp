/*
 * Lays inspection checklists out as blocks of cells and delivers the workbook to the user.
 * ExportaInspecExcel chooses the workbook and sheet, PreencheFolhaInspecao fills the active sheet
 * and counts the conditions, and the result is then saved and opened. The sheet must be added and
 * named before filling, because the filling writes to whichever sheet is active.
 */
#include "routes/ExportaInspecao.h"

#include "platform/FormatSettings.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QFileInfo>

namespace koru {

QString NomeFolhaInspecao(const QDateTime& quando)
{
    // Excel refuses ':' and '/' in sheet names, so the time is written with h and m and the date
    // with dashes.
    return quando.toString(QStringLiteral("dd-MM-yyyy '('hh'h'mm'm)'"));
}

ContaCondicao PreencheFolhaInspecao(PastaTrabalho& pasta, const QString& base, const QStringList& lista)
{
    ContaCondicao conta{};
    int c = 1;
    for (const QString& relativo : lista) {
        const QString arquivo = resolveDentroDe(base, relativo);
        TInspecao insp;
        bool temTabelas = false;
        // Skipped before c moves on, so an unusable checklist leaves no empty block.
        if (arquivo.isEmpty() || !LeInspecao(arquivo, &insp, nullptr, &temTabelas) || !temTabelas)
            continue;
        // The machine's folders, one a row.
        QString pastaMaquina = relativo;
        pastaMaquina.replace(QLatin1Char('/'), QLatin1Char('\\'));
        // Drops the file name; a path without a folder gives -1, held at 0, and so no folder rows.
        pastaMaquina = pastaMaquina.left(std::max<qsizetype>(0, pastaMaquina.lastIndexOf(QLatin1Char('\\'))));
        int r = 0;
        for (const QString& parte : pastaMaquina.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
            pasta.texto(++r, c, parte);
        // For "Planta\Bomba\Bomba.INSP1" the folders take rows 1 and 2, row 3 stays blank, the
        // header is row 4 and the first title row 5.
        r += 2;
        const char* const cabecalho[] = {"Item", "Condição", "Obs.", "Data", "Inspetor"};
        for (int k = 0; k < 5; ++k)
            pasta.texto(r, c + k, tr_(cabecalho[k]));
        ++r;
        for (const TTabelaInspecao& tabela : insp.Tabelas) {
            pasta.texto(r++, c, tabela.Titulo);
            for (const TItemInspecao& item : tabela.Linhas) {
                pasta.texto(r, c, item.Item);
                pasta.texto(r, c + 1, NomeCondicao(item.Condicao));
                pasta.texto(r, c + 2, item.Obs);
                if (const double dia = DataInspecao(item.Data); temData(dia))
                    pasta.data(r, c + 3, dia);
                pasta.texto(r, c + 4, item.Inspetor);
                // Reading can give -1 or 5, which would index outside conta.
                if (item.Condicao >= 0 && item.Condicao < CondicoesInspecao)
                    ++conta[size_t(item.Condicao)];
                ++r;
            }
            ++r;
        }
        // Five columns and a blank one: blocks start at 1, 7, 13. After two blocks c is 13, so the
        // totals stand in columns 15 and 16.
        c += 6;
    }
    c += 2;
    for (int k = 0; k < CondicoesInspecao; ++k) {
        pasta.texto(k + 1, c, NomeCondicao(k));
        pasta.texto(k + 1, c + 1, QString::number(conta[size_t(k)]));
    }
    return conta;
}

bool ExportaInspecExcel(const QString& base, const QStringList& lista, const QString& nomeExcel,
                        const QDateTime& agora, const AbridorDocumento& abridor, TExportacaoInspecao* r)
{
    *r = {};
    PastaTrabalho pasta;
    // An existing workbook that cannot be reopened ends the export before anything is written;
    // otherwise the new sheet joins those it has.
    if (!nomeExcel.isEmpty() && QFileInfo::exists(nomeExcel)) {
        QString erro;
        if (!reabreXlsx(nomeExcel, pasta, &erro)) {
            r->erro = tr_("Erro ao abrir o Excel") + QLatin1Char('\n') + erro;
            return false;
        }
        pasta.adicionaFolha();
    }
    // A sheet of that name already there: the new one keeps its own.
    pasta.nomeiaFolha(pasta.indiceAtiva(), NomeFolhaInspecao(agora));
    r->Conta_Condicao = PreencheFolhaInspecao(pasta, base, lista);

    if (nomeExcel.isEmpty())
        return apresentaPastaTrabalho(pasta, tr_("Inspeção"), abridor, &r->caminho, &r->erro);
    if (!salvaXlsx(pasta, nomeExcel, true, &r->erro))
        return false;
    // Set before opening, so the caller still learns where the saved workbook is when the opening
    // fails.
    r->caminho = nomeExcel;
    return abreParaUsuario(abridor, nomeExcel, &r->erro);
}

QString PlanilhaDaRota(const QString& rota)
{
    const QFileInfo fi(rota);
    // Only the last suffix is replaced: "Rota.1.abc" gives "Rota.1.xlsx".
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".xlsx");
}

} // namespace koru
