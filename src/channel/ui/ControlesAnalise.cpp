/*
 * Builds the analysis panel's radio groups, number fields and grids, so that callers work only
 * with button ids and cell coordinates. GrupoRadio numbers its buttons in order and MarcaItem
 * later checks one by that number without a signal from the group. GradeAnalise creates its cells
 * up front through Celula, which later calls use again to rewrite the same items. The widgets
 * belong to the parents given at creation.
 */
#include "channel/ui/ControlesAnalise.h"

#include "frame/ui/ElementosFrame.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace koru {

namespace {

// A real number of up to nine digits and six decimals; either separator typed becomes the
// system's.
class ValidadorReal : public QRegularExpressionValidator {
public:
    // Both parts of the pattern are optional, so an empty field and a lone separator are accepted;
    // whoever reads the field must cope with text that is no number.
    explicit ValidadorReal(QObject* pai)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}([.,]\\d{0,6})?")), pai)
    {
    }
    State validate(QString& texto, int& pos) const override
    {
        // The text is changed in place, so the field itself shows the converted separator.
        texto = elementos::comSeparador(texto);
        return QRegularExpressionValidator::validate(texto, pos);
    }
};

} // namespace

QButtonGroup* GrupoRadio(QGroupBox* caixa, std::initializer_list<const char*> itens, int colunas)
{
    auto* grupo = new QButtonGroup(caixa);
    auto* l = new QGridLayout(caixa);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(1);
    // Rounded up, and filled column by column: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, ids
    // 0 to 2 in the first column, 3 and 4 in the second. colunas must be at least 1.
    const int linhas = (int(itens.size()) + colunas - 1) / colunas;
    int id = 0;
    for (const char* item : itens) {
        auto* b = new QRadioButton(caixa);
        defineTexto(b, item);
        grupo->addButton(b, id);
        l->addWidget(b, id % linhas, id / linhas);
        ++id;
    }
    if (QAbstractButton* b = grupo->button(0))
        b->setChecked(true);
    return grupo;
}

void MarcaItem(QButtonGroup* g, int id)
{
    const QSignalBlocker bloqueio(g);
    // An exclusive group refuses to uncheck its checked button, which an id outside the group
    // needs.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(g->id(b) == id);
    g->setExclusive(true);
}

QLineEdit* CampoNumero(QWidget* pai, bool inteiro, const QString& texto)
{
    auto* e = new QLineEdit(texto, pai);
    if (inteiro)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
    else
        e->setValidator(new ValidadorReal(e));
    e->setMaximumWidth(90);
    return e;
}

QTableWidget* GradeAnalise(QWidget* pai, int linhas, int colunas)
{
    auto* g = new QTableWidget(linhas, colunas, pai);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    // The grid is as tall as its rows and its last column takes the width left.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < colunas; ++c)
            Celula(g, r, c, QString());
    AjustaAltura(g);
    return g;
}

void Celula(QTableWidget* g, int r, int c, const QString& texto, bool editavel)
{
    QTableWidgetItem* i = g->item(r, c);
    if (!i) {
        // The table owns the item once it is set; later writes find it and only change it.
        i = new QTableWidgetItem;
        g->setItem(r, c, i);
    }
    i->setText(texto);
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    i->setFlags(editavel ? base | Qt::ItemIsEditable : base);
    if (r == 0 || c == 0) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
        i->setBackground(g->palette().button());
    }
}

QString TextoCelula(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

void AjustaAltura(QTableWidget* g)
{
    // Three rows of 20 in a frame of width 1 give 2 + 60 + 2 = 64. The height is fixed, so a
    // change in the rows needs another call.
    int h = 2 * g->frameWidth();
    for (int r = 0; r < g->rowCount(); ++r)
        h += g->rowHeight(r);
    g->setFixedHeight(h + 2);
}

} // namespace koru
