/*
 * Asks for one numeric password per name in a two-column table. The constructor builds row i from
 * nomes[i], and senhas reads the fields back in that same order, so a caller can pair the results
 * with its names by index. pede wraps the whole exchange: build, run modally, collect.
 */
#include "routes/ui/DlgSenhasInspetores.h"

#include "platform/Translate.h"
#include "platform/ui/Traducao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace koru {

TDlgSenhasInspetores::TDlgSenhasInspetores(const QStringList& nomes, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSenhasInspetores"));
    defineTexto(this, "Exporta Lista Inspetores");
    auto* l = new QVBoxLayout(this);
    auto* dica = new QLabel;
    dica->setTextFormat(Qt::PlainText);
    dica->setWordWrap(true);
    defineTexto(dica, "Digite a senha de cada inspetor que vai para o coletor");
    l->addWidget(dica);

    GridSenhas = new QTableWidget(int(nomes.size()), 2);
    GridSenhas->setHorizontalHeaderLabels({tr_("Nome"), tr_("Senha")});
    GridSenhas->verticalHeader()->setVisible(false);
    GridSenhas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GridSenhas->setSelectionMode(QAbstractItemView::NoSelection);
    // One validator, owned by the dialog, serves all the rows. It takes zero to four digits, so a
    // field may also stay empty.
    const auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this);
    for (int i = 0; i < nomes.size(); ++i) {
        auto* nome = new QTableWidgetItem(nomes[i]);
        // Enabled alone leaves the name neither selectable nor editable.
        nome->setFlags(Qt::ItemIsEnabled);
        GridSenhas->setItem(i, 0, nome);
        auto* senha = new QLineEdit;
        senha->setEchoMode(QLineEdit::Password);
        senha->setValidator(digitos);
        senha->setFrame(false);
        GridSenhas->setCellWidget(i, 1, senha);
    }
    // The user names are the table's own.
    GridSenhas->setProperty("koruConteudo", true);
    l->addWidget(GridSenhas, 1);

    auto* botoes = new QHBoxLayout;
    BtnOK = new QPushButton;
    defineTexto(BtnOK, "OK");
    BtnOK->setDefault(true);
    BtnCancelar = new QPushButton;
    defineTexto(BtnCancelar, "Cancelar");
    botoes->addStretch();
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnCancelar);
    l->addLayout(botoes);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 320);
}

QStringList TDlgSenhasInspetores::senhas() const
{
    QStringList r;
    // The cast relies on the constructor having put a QLineEdit in column 1 of every row; another
    // widget there would break it.
    for (int i = 0; i < GridSenhas->rowCount(); ++i)
        r << static_cast<QLineEdit*>(GridSenhas->cellWidget(i, 1))->text();
    return r;
}

std::optional<QStringList> TDlgSenhasInspetores::pede(QWidget* parent, const QStringList& nomes)
{
    TDlgSenhasInspetores d(nomes, parent);
    // A cancelled dialog gives nullopt, which differs from an accepted one with all its fields
    // empty: that gives a list of empty strings.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.senhas();
}

} // namespace koru
