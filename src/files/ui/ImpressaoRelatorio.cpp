/*
 * Lays the report grid out over as many pages as it needs and paints it with one QPainter on any
 * paged device. A first pass measures the cells for column widths; scale, offset and rows per page
 * follow from the widths, and the page loop then draws header, footer and rows. The grid is only
 * read, and its last column is left out throughout. ConfiguraImpressao has to run before
 * ImprimeGrade, while no painter is active on the device.
 */
#include "files/ui/ImpressaoRelatorio.h"

#include "files/GradeRelatorio.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"
#include "platform/ui/ListaImagens.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QIcon>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace koru {

QString TituloImpressao() { return tr_("RELATÓRIO DE MEDIDAS DE VIBRAÇÕES") + QStringLiteral(" - KORU OSTRELIN"); }

void ConfiguraImpressao(QPagedPaintDevice& dispositivo, const OpcoesImpressao& opcoes)
{
    // An orientation set once painting has begun takes effect only from the next new page, so the
    // first page would keep the old one.
    dispositivo.setPageOrientation(opcoes.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Every length is in device units, and only the grid part is scaled; header and footer keep their
// size. An empty grid still gives one page with its header.
int ImprimeGrade(QPagedPaintDevice& dispositivo, const GradeRelatorio& grade, const QFont& fonte,
                 const OpcoesImpressao& opcoes, const QDateTime& agora)
{
    QPainter p(&dispositivo);
    // The painter does not start when the device cannot be opened, such as a PDF path that cannot
    // be written; 0 pages tells the caller that nothing was printed.
    if (!p.isActive())
        return 0;
    const QRectF area(0, 0, dispositivo.width(), dispositivo.height());

    // Header and footer in the header's size, the grid in its own font.
    QFont cabecalho(fonte);
    cabecalho.setPointSize(std::max(opcoes.tamanhoCabecalho, 5));
    // The metrics take the device so that they follow its resolution; screen metrics would give
    // widths and heights far too small for a printer.
    const QFontMetricsF mc(cabecalho, &dispositivo);
    const double altoCabecalho = mc.height() * 2;
    const double altoRodape = opcoes.paginas ? mc.height() * 2 : 0;

    const QFontMetricsF mf(fonte, &dispositivo);
    const double folga = mf.averageCharWidth();
    const double altoLinha = mf.height() * 1.35;
    const double icone = mf.height();

    // Columns sized to their contents (the path column left out).
    const int colunas = std::max(grade.colunas() - 1, 1);
    std::vector<double> largura(size_t(colunas), folga * 2);
    for (int r = 0; r < grade.linhas(); ++r)
        for (int c = 0; c < colunas; ++c) {
            const CelulaRelatorio& celula = grade.celula(c, r);
            if (celula.texto.isEmpty() && celula.imagem < 0)
                continue;
            // The title spans the line: it does not widen column 0.
            if (r == 0 && c == 0)
                continue;
            double w = mf.horizontalAdvance(celula.texto) + folga * 2;
            // The same icon width plus half a character is taken off the text's left edge when the
            // cell is drawn; change both together.
            if (celula.imagem >= 0)
                w += icone + folga / 2;
            largura[size_t(c)] = std::max(largura[size_t(c)], w);
        }
    double total = 0;
    for (double w : largura)
        total += w;

    // Fitting shrinks the grid to the page's width; centring places it across.
    const double escala = opcoes.ajusta && total > area.width() ? area.width() / total : 1.0;
    // A grid shrunk to fit fills the width exactly, so its offset comes out as 0.
    const double x0 = opcoes.centrado ? (area.width() - total * escala) / 2 : 0;
    const double corpo = area.height() - altoCabecalho - altoRodape;
    // Shrinking lowers the rows too, so more fit: a body of 900 with lines of 30 holds 30 rows at
    // scale 1 and 60 at scale 0.5. At least one row per page keeps the next division valid.
    const int porPagina = std::max(1, int(corpo / (altoLinha * escala)));
    // Rounds up: with 60 rows per page, 60 rows take one page and 61 take two.
    const int paginas = std::max(1, (grade.linhas() + porPagina - 1) / porPagina);

    const FormatSettings& fs = FormatSettings::current();
    const QString hora = agora.time().toString(fs.longTimePattern());
    const QString data = agora.date().toString(fs.shortDatePattern());

    for (int pagina = 0; pagina < paginas; ++pagina) {
        // The device already has its first page when the painter starts; a call here for page 0
        // would leave a blank sheet in front.
        if (pagina > 0)
            dispositivo.newPage();
        p.setFont(cabecalho);
        p.setPen(Qt::black);
        const QRectF topo(area.left(), area.top(), area.width(), altoCabecalho);
        p.drawText(topo, Qt::AlignHCenter | Qt::AlignTop, TituloImpressao());
        if (opcoes.hora)
            p.drawText(topo, Qt::AlignLeft | Qt::AlignTop, hora);
        if (opcoes.data)
            p.drawText(topo, Qt::AlignRight | Qt::AlignTop, data);
        if (opcoes.paginas)
            p.drawText(QRectF(area.left(), area.bottom() - altoRodape, area.width(), altoRodape),
                       Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("%1 / %2").arg(pagina + 1).arg(paginas));

        // The matching restore undoes the shift and scale, which would otherwise add up from page
        // to page and distort the next header.
        p.save();
        p.translate(area.left() + x0, area.top() + altoCabecalho);
        p.scale(escala, escala);
        p.setFont(fonte);
        const int primeira = pagina * porPagina;
        const int ultima = std::min(grade.linhas(), primeira + porPagina);
        for (int r = primeira; r < ultima; ++r) {
            const double y = (r - primeira) * altoLinha;
            double x = 0;
            for (int c = 0; c < colunas; ++c) {
                const double w = largura[size_t(c)];
                const QRectF celula(x, y, w, altoLinha);
                if (opcoes.borda && r > 0) {
                    // A pen of width 0 is cosmetic: the border stays one device pixel wide
                    // whatever the scale.
                    p.setPen(QPen(Qt::black, 0));
                    p.drawRect(celula);
                }
                const CelulaRelatorio& cel = grade.celula(c, r);
                QRectF texto = celula.adjusted(folga, 0, -folga, 0);
                if (cel.imagem >= 0) {
                    const QRectF alvo(texto.left(), y + (altoLinha - icone) / 2, icone, icone);
                    p.drawPixmap(alvo, ImagemPequena(cel.imagem).pixmap(64, 64), QRectF(0, 0, 64, 64));
                    texto.setLeft(texto.left() + icone + folga / 2);
                }
                if (!cel.texto.isEmpty()) {
                    // Set after the border, which leaves the pen black; the model gives each cell
                    // its own colour.
                    p.setPen(grade.data(grade.index(r, c), Qt::ForegroundRole).value<QColor>());
                    // The title at line 0 runs over the columns to its right.
                    if (r == 0 && c == 0)
                        texto.setWidth(total);
                    p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, cel.texto);
                }
                x += w;
            }
        }
        p.restore();
    }
    return paginas;
}

} // namespace koru
