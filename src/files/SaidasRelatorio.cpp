/*
 * Converts the report grid into a workbook or an HTML page, each built completely in memory before
 * the save functions write it to the chosen path. Both conversions walk the grid line by line and
 * read its cells without changing them.
 */
#include "files/SaidasRelatorio.h"

#include "files/GradeRelatorio.h"
#include "platform/AtomicSave.h"

#include <QColor>

namespace koru {

PastaTrabalho PlanilhaDaGrade(const GradeRelatorio& grade)
{
    PastaTrabalho pasta;
    for (int r = 0; r < grade.linhas(); ++r)
        for (int c = 0; c < grade.colunas() - 1; ++c)
            if (const QString& t = grade.texto(c, r); !t.isEmpty())
                pasta.texto(r + 1, c + 1, t);
    return pasta;
}

QByteArray HtmlDaGrade(const GradeRelatorio& grade)
{
    QString h = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
                + grade.texto(0, 0).toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n");
    for (int r = 0; r < grade.linhas(); ++r) {
        h += QStringLiteral("<tr>");
        // Unlike the workbook, an empty cell still gets its <td>, otherwise the later cells of the
        // row would shift left.
        for (int c = 0; c < grade.colunas() - 1; ++c) {
            const CelulaRelatorio& celula = grade.celula(c, r);
            // The grid's own colour of the cell; black text keeps the page's.
            h += celula.cor != CorRelatorio::Preto && !celula.texto.isEmpty()
                     ? QStringLiteral("<td style=\"color:%1\">")
                           .arg(grade.data(grade.index(r, c), Qt::ForegroundRole).value<QColor>().name())
                     : QStringLiteral("<td>");
            h += celula.texto.toHtmlEscaped() + QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>\n");
    }
    h += QStringLiteral("</table>\n</body>\n</html>\n");
    return h.toUtf8();
}

bool SalvaGradeXlsx(const GradeRelatorio& grade, const QString& caminho, QString* erro)
{
    return salvaXlsx(PlanilhaDaGrade(grade), caminho, true, erro);
}

bool SalvaGradeHtml(const GradeRelatorio& grade, const QString& caminho, QString* erro)
{
    return salvaAtomico(caminho, HtmlDaGrade(grade), erro);
}

} // namespace koru
