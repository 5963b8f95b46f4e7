// The map of what is on screen, as a program driving KORU from outside reads it: each visible
// window, widget, menu entry and view cell with its screen rectangle, kind, window and text.
#include "platform/ui/MapaWidgets.h"
#include "support/Aguarda.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace koru;

namespace {

QStringList linhas(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                       : QStringList();
}

} // namespace

TEST(MapaWidgets, JanelaWidgetsMenusECelulas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("mapa.txt"));
    QWidget w;
    w.setWindowTitle(QStringLiteral("Janela"));
    auto* l = new QVBoxLayout(&w);
    auto* barra = new QMenuBar(&w);
    barra->addMenu(QStringLiteral("&Arquivos"));
    barra->addAction(QStringLiteral("Oculta"))->setVisible(false);
    l->setMenuBar(barra);
    auto* b = new QPushButton(QStringLiteral("K0"), &w);
    b->setCheckable(true);
    b->setChecked(true);
    b->setToolTip(QStringLiteral("Habilita\tSensor"));
    l->addWidget(b);
    l->addWidget(new QLabel(QStringLiteral("duas\nlinhas"), &w));
    l->addWidget(new QLineEdit(QStringLiteral("MOTOR"), &w));
    // Password fields in every mode that hides the text: listed, their text never written.
    for (const auto modo : {QLineEdit::Password, QLineEdit::PasswordEchoOnEdit, QLineEdit::NoEcho}) {
        auto* senha = new QLineEdit(QStringLiteral("segredo%1").arg(int(modo)), &w);
        senha->setEchoMode(modo);
        senha->setPlaceholderText(QStringLiteral("Senha"));
        l->addWidget(senha);
    }
    auto* escondido = new QLabel(QStringLiteral("escondido"), &w);
    l->addWidget(escondido);
    escondido->hide();
    auto* modelo = new QStandardItemModel(2, 2, &w);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("RPM")});
    modelo->setItem(1, 1, new QStandardItem(QStringLiteral("1780.06")));
    auto* v = new QTableView(&w);
    v->setModel(modelo);
    l->addWidget(v);
    w.resize(400, 400);
    w.show();

    QObject dono;
    IniciaMapaWidgets(&dono, arquivo);
    ASSERT_TRUE(teste::ate([&] { return linhas(arquivo).join(QLatin1Char('|')).contains(QLatin1String("1780.06")); }, 5000));
    const QStringList mapa = linhas(arquivo);
    const QString id = QString::number(quintptr(w.winId()));
    // Every line: x, y, width, height, kind, window, text, hint.
    const auto acha = [&](const QString& tipo, const QString& texto) -> QStringList {
        for (const QString& s : mapa) {
            const QStringList c = s.split(QLatin1Char('\t'));
            EXPECT_EQ(c.size(), 8) << s.toStdString();
            if (c.size() == 8 && c[4] == tipo && c[6] == texto)
                return c;
        }
        return {};
    };
    EXPECT_EQ(acha(QStringLiteral("janela"), QStringLiteral("Janela")).value(5), id);
    EXPECT_FALSE(acha(QStringLiteral("acao"), QStringLiteral("&Arquivos")).isEmpty());
    EXPECT_TRUE(acha(QStringLiteral("acao"), QStringLiteral("Oculta")).isEmpty());
    const QStringList k0 = acha(QStringLiteral("botao-pressionado"), QStringLiteral("K0"));
    ASSERT_FALSE(k0.isEmpty());
    EXPECT_EQ(k0[7], QStringLiteral("Habilita Sensor"));
    // In screen coordinates.
    EXPECT_EQ(QRect(k0[0].toInt(), k0[1].toInt(), k0[2].toInt(), k0[3].toInt()),
              QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
    EXPECT_FALSE(acha(QStringLiteral("rotulo"), QStringLiteral("duas linhas")).isEmpty());
    EXPECT_FALSE(acha(QStringLiteral("campo"), QStringLiteral("MOTOR")).isEmpty());
    EXPECT_FALSE(mapa.join(QLatin1Char('|')).contains(QLatin1String("segredo")));
    EXPECT_EQ(std::count_if(mapa.begin(), mapa.end(), [](const QString& s) { return s.contains(QLatin1String("\tcampo\t")); }), 4);
    EXPECT_FALSE(acha(QStringLiteral("campo"), QStringLiteral("Senha")).isEmpty());
    EXPECT_TRUE(acha(QStringLiteral("rotulo"), QStringLiteral("escondido")).isEmpty());
    EXPECT_FALSE(acha(QStringLiteral("cabecalho"), QStringLiteral("RPM")).isEmpty());
    const QStringList celula = acha(QStringLiteral("item"), QStringLiteral("1780.06"));
    ASSERT_FALSE(celula.isEmpty());
    const QRect r = v->visualRect(modelo->index(1, 1));
    EXPECT_EQ(QPoint(celula[0].toInt(), celula[1].toInt()), v->viewport()->mapToGlobal(r.topLeft()));

    // A change is written again; the file is replaced whole.
    b->setText(QStringLiteral("K1"));
    EXPECT_TRUE(teste::ate([&] { return linhas(arquivo).join(QLatin1Char('|')).contains(QLatin1String("\tK1\t")); }, 5000));
}
