#pragma once
// PDF files read back as a reader sees them: their text (pdftotext), their page size (pdfinfo)
// and a page rendered to a picture (pdftoppm), from poppler-utils.
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace koru::teste {

inline QByteArray saidaDe(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// The text of the PDF, laid out as on the page ("" when it cannot be read).
inline QString textoDoPdf(const QString& pdf)
{
    return QString::fromUtf8(saidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

// The box of the first word equal to palavra, in points from the page's top-left corner (an
// empty box when there is none), as pdftotext -bbox gives it.
inline QRectF caixaDaPalavra(const QString& pdf, const QString& palavra)
{
    const QString html = QString::fromUtf8(saidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(5) == palavra)
            return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return {};
}

// The "Page size:" line of pdfinfo, e.g. "595.276 x 841.89 pts (A4)".
inline QString tamanhoDoPdf(const QString& pdf)
{
    for (const QString& linha : QString::fromUtf8(saidaDe(QStringLiteral("pdfinfo"), {pdf})).split(QLatin1Char('\n')))
        if (linha.startsWith(QStringLiteral("Page size:")))
            return linha.mid(10).trimmed();
    return {};
}

// The first page rendered at dpi (a null picture when it cannot be rendered).
inline QImage paginaDoPdf(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("pagina"));
    saidaDe(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

} // namespace koru::teste
