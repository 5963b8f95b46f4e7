/*
 * Builds a six-page wizard that gathers the settings of a report template and moves them between
 * its controls and a TOpcoesRelatorio. montaTela makes the controls once, and irPara is the one
 * route between pages, so title and buttons stay in step with the page shown. LoadReport fills the
 * controls from the ini file and Opcoes reads them back for both SaveReport and the finish step.
 * setPastas has to come before loading or saving, since both use its two folders. Finishing checks
 * the field names, then saves, then calls CriaModelo.
 */
#include "balancing/ui/FrmReportWizard.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace koru {

namespace {

QCheckBox* caixa(QWidget* pai, const char* texto)
{
    auto* c = new QCheckBox(pai);
    defineTexto(c, texto);
    return c;
}

QRadioButton* radio(QWidget* pai, const char* texto)
{
    auto* r = new QRadioButton(pai);
    defineTexto(r, texto);
    return r;
}

QLabel* texto(QWidget* pai, const char* fonte)
{
    auto* l = new QLabel(pai);
    defineTexto(l, fonte);
    // Without wrapping, a long sentence would set the minimum width of the whole window.
    l->setWordWrap(true);
    return l;
}

} // namespace

TfrmReportWizard::TfrmReportWizard(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TfrmReportWizard"));
    defineTexto(this, "Relatório");
    // Has to run before irPara, which uses the page stack, the title label and the buttons without
    // a null check.
    montaTela();
    irPara(PgBemVindo);
}

void TfrmReportWizard::montaTela()
{
    // The order must match both the Pagina enum and the order of the addWidget calls below,
    // because irPara uses one index for title and page. A new or moved page means changing all
    // three, and the array size in the header.
    m_titulos = {"Bem vindo ao wizard de configuração", "Logotipo Empresa", "Desenho da Peça", "Campos adicionais",
                 "Dados Relatório", "Finalização"};
    auto* raiz = new QVBoxLayout(this);
    TituloPagina = new QLabel(this);
    QFont f = TituloPagina->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    TituloPagina->setFont(f);
    raiz->addWidget(TituloPagina);
    Paginas = new QStackedWidget(this);
    raiz->addWidget(Paginas, 1);

    // Welcome.
    auto* bemVindo = new QWidget(Paginas);
    auto* lb = new QVBoxLayout(bemVindo);
    lb->addWidget(texto(bemVindo, "Este wizard te auxiliará na configuração de seu modelo de relatório"));
    lb->addStretch();
    Paginas->addWidget(bemVindo);

    // The two picture pages.
    auto paginaFigura = [&](QLineEdit*& edit, QPushButton*& botao, QLabel*& imagem, const char* rotulo) {
        // The edit, button and image label come in as references to pointers, so the class members
        // themselves are set here. They are null until the two calls below have run, which is why
        // the connections come after them.
        auto* p = new QWidget(Paginas);
        auto* l = new QVBoxLayout(p);
        l->addWidget(texto(p, rotulo));
        auto* linha = new QHBoxLayout;
        edit = new QLineEdit(p);
        botao = new QPushButton(QStringLiteral("..."), p);
        botao->setFixedWidth(32);
        linha->addWidget(edit, 1);
        linha->addWidget(botao);
        l->addLayout(linha);
        imagem = new QLabel(p);
        // mostraFigura scales to the size of this label, so the fixed size also decides how large
        // a preview can get.
        imagem->setFixedSize(240, 180);
        imagem->setFrameShape(QFrame::StyledPanel);
        imagem->setAlignment(Qt::AlignCenter);
        l->addWidget(imagem);
        l->addStretch();
        Paginas->addWidget(p);
    };
    paginaFigura(edtLogotipo, btnLogotipo, imgLogotipo, "Arquivo da figura:");
    paginaFigura(edtDesenhoPeca, btnDesenhoPeca, imgDesenhoPeca, "Arquivo da figura:");
    connect(btnLogotipo, &QPushButton::clicked, this, &TfrmReportWizard::btnLogotipoClick);
    connect(btnDesenhoPeca, &QPushButton::clicked, this, &TfrmReportWizard::btnDesenhoPecaClick);
    // editingFinished comes with Enter or loss of focus, so a typed path is previewed then and not
    // at each key. setText does not raise it, which is why LoadReport and escolheFigura call
    // mostraFigura themselves.
    for (auto [e, i] : {std::pair{edtLogotipo, imgLogotipo}, std::pair{edtDesenhoPeca, imgDesenhoPeca}})
        connect(e, &QLineEdit::editingFinished, this, [e, i] { mostraFigura(e->text(), i); });

    // Additional fields.
    auto* campos = new QWidget(Paginas);
    auto* lc = new QVBoxLayout(campos);
    auto* form = new QFormLayout;
    spedtCampos = new QSpinBox(campos);
    // The upper limit is also the number of names LoadReport and Opcoes index in Campo, so it
    // cannot be raised alone.
    spedtCampos->setRange(1, 8);
    spedtCampos->setValue(8);
    spedtCampos->setMaximumWidth(80);
    auto* rotuloCampos = new QLabel(campos);
    defineTexto(rotuloCampos, "Numero de Campos");
    form->addRow(rotuloCampos, spedtCampos);
    lc->addLayout(form);
    gridCampos = new QTableWidget(8, 1, campos);
    // The names typed are the user's own.
    gridCampos->setProperty("koruConteudo", true);
    gridCampos->horizontalHeader()->hide();
    gridCampos->horizontalHeader()->setStretchLastSection(true);
    gridCampos->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lc->addWidget(gridCampos, 1);
    // Connected only once gridCampos exists, because the slot resizes the grid; the setValue above
    // therefore never reaches it.
    connect(spedtCampos, &QSpinBox::valueChanged, this, &TfrmReportWizard::spedtCamposChange);
    Paginas->addWidget(campos);

    // Values of the report.
    auto* dados = new QWidget(Paginas);
    auto* ld = new QGridLayout(dados);
    chckgmm = caixa(dados, " Mostrar g.mm");
    chckgramas = caixa(dados, "Mostrar gramas");
    chckISOG = caixa(dados, "Mostrar ISO G");
    chckRaio = caixa(dados, "Mostrar Raio");
    chckRPMTrabalho = caixa(dados, "Mostrar RPM de Trabalho");
    chckRPMBalanceamento = caixa(dados, "Mostrar RPM de Balanceamento");
    chckPesoRotor = caixa(dados, "Mostrar Peso Rotor");
    chckResidualRotor = caixa(dados, "Mostrar Residual Rotor Gmm Kg");
    chckResidualPlano = caixa(dados, "Residual por Plano Gmm");
    // Counts the nine boxes down column 0 and ends at 9. The two groups stand in column 1 over
    // rows 0 to 3 and 4 to 7, and the empty row 9 is stretched to take the spare height.
    int linha = 0;
    for (QCheckBox* c : {chckgmm, chckgramas, chckISOG, chckRaio, chckRPMTrabalho, chckRPMBalanceamento, chckPesoRotor,
                         chckResidualRotor, chckResidualPlano})
        ld->addWidget(c, linha++, 0);
    rdgrpBalanceamento = new QGroupBox(dados);
    defineTexto(rdgrpBalanceamento, "Balanceamento");
    auto* lbal = new QVBoxLayout(rdgrpBalanceamento);
    // Radio buttons exclude each other only among those with the same parent. Each pair has its
    // own group box, so choosing the planes does not clear the mancal.
    rdUmPlano = radio(rdgrpBalanceamento, "1 Plano");
    rdDoisPlanos = radio(rdgrpBalanceamento, "2 Planos");
    lbal->addWidget(rdUmPlano);
    lbal->addWidget(rdDoisPlanos);
    rdgrpMancal = new QGroupBox(dados);
    rdgrpMancal->setTitle(QString());
    auto* lman = new QVBoxLayout(rdgrpMancal);
    rdMancal1 = radio(rdgrpMancal, "Mancal 1");
    rdMancal2 = radio(rdgrpMancal, "Mancal 2");
    lman->addWidget(rdMancal1);
    lman->addWidget(rdMancal2);
    ld->addWidget(rdgrpBalanceamento, 0, 1, 4, 1, Qt::AlignTop);
    ld->addWidget(rdgrpMancal, 4, 1, 4, 1, Qt::AlignTop);
    ld->setColumnStretch(2, 1);
    ld->setRowStretch(linha, 1);
    rdDoisPlanos->setChecked(true);
    rdMancal1->setChecked(true);
    // One connection per pair is enough: choosing either button changes the state of the connected
    // one as well.
    connect(rdUmPlano, &QRadioButton::toggled, this, &TfrmReportWizard::rdgrpBalanceamentoClick);
    connect(rdMancal1, &QRadioButton::toggled, this, &TfrmReportWizard::rdgrpMancalClick);
    Paginas->addWidget(dados);

    // Finish.
    auto* fim = new QWidget(Paginas);
    auto* lf = new QVBoxLayout(fim);
    lf->addWidget(texto(fim, "Clique em Finalizar para criar o modelo no editor de relatórios."));
    lf->addStretch();
    Paginas->addWidget(fim);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnVoltar = new QPushButton(this);
    btnProximo = new QPushButton(this);
    btnFinalizar = new QPushButton(this);
    btnCancelar = new QPushButton(this);
    defineTexto(btnVoltar, "< &Voltar");
    defineTexto(btnProximo, "&Próximo >");
    defineTexto(btnFinalizar, "&Finalizar");
    defineTexto(btnCancelar, "Cancelar");
    for (QPushButton* b : {btnVoltar, btnProximo, btnFinalizar, btnCancelar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(btnVoltar, &QPushButton::clicked, this, [this] { irPara(Paginas->currentIndex() - 1); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { irPara(Paginas->currentIndex() + 1); });
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmReportWizard::JvWizardFinishButtonClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmReportWizard::JvWizardCancelButtonClick);
    // The default buttons were checked before their signals were connected, so the state is
    // applied by hand here. With two planes as the default, the mancal group starts disabled.
    rdgrpBalanceamentoClick();
    resize(560, 440);
}

void TfrmReportWizard::Traduz() { retraduzJanela(this); }

void TfrmReportWizard::irPara(int pagina)
{
    // The Back and Next buttons pass the current index minus or plus one without checking it. With
    // six pages, 6 becomes 5 and -1 becomes 0, which also keeps the index into m_titulos valid.
    pagina = std::clamp(pagina, 0, Paginas->count() - 1);
    Paginas->setCurrentIndex(pagina);
    defineTexto(TituloPagina, m_titulos[size_t(pagina)]);
    btnVoltar->setEnabled(pagina > 0);
    btnProximo->setEnabled(pagina < Paginas->count() - 1);
    btnFinalizar->setEnabled(pagina == Paginas->count() - 1);
}

void TfrmReportWizard::setPastas(const QString& pastaConfiguracao, const QString& base)
{
    // Only stores the folders; the controls do not change until LoadReport is called.
    m_pastaConfiguracao = pastaConfiguracao;
    m_base = base;
}

QString TfrmReportWizard::ArquivoIni() const { return ArquivoOpcoesRelatorio(m_pastaConfiguracao); }

void TfrmReportWizard::mostraFigura(const QString& arq, QLabel* imagem)
{
    // Cleared first, so that an empty path, a folder, a missing file or an unreadable picture does
    // not leave the previous image on show.
    imagem->clear();
    if (arq.isEmpty() || !QFileInfo(arq).isFile())
        return;
    // The limit is in megabytes and holds for every QImageReader in the program. A picture that
    // needs more when decoded is refused: read() gives a null image and the label stays empty.
    QImageReader::setAllocationLimit(256);
    QImageReader r(arq);
    const QImage img = r.read();
    // The proportions are kept: a picture of 1000 by 500 becomes 240 by 120 in the 240 by 180
    // label. Smaller pictures are enlarged.
    if (!img.isNull())
        imagem->setPixmap(QPixmap::fromImage(img.scaled(imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TfrmReportWizard::LoadReport()
{
    TOpcoesRelatorio o;
    QString erro;
    // A failed read is reported but does not end the load; the controls are then filled from o as
    // the call left it.
    if (!LeOpcoesRelatorio(ArquivoIni(), m_base, &o, &erro))
        My_Message(erro);
    edtLogotipo->setText(o.Logotipo);
    edtDesenhoPeca->setText(o.Desenho);
    mostraFigura(o.Logotipo, imgLogotipo);
    mostraFigura(o.Desenho, imgDesenhoPeca);
    spedtCampos->setValue(o.NumeroCampos);
    // setValue raises valueChanged only when the number differs. The direct call gives the grid
    // its rows in either case, and the loop below runs over those rows.
    spedtCamposChange();
    for (int n = 0; n < gridCampos->rowCount(); ++n)
        gridCampos->setItem(n, 0, new QTableWidgetItem(o.Campo[size_t(n)]));
    const std::pair<QCheckBox*, bool> flags[] = {
        {chckRaio, o.MostrarRaio},     {chckRPMTrabalho, o.MostrarRPMTrabalho}, {chckRPMBalanceamento, o.MostrarRPMBalanceamento},
        {chckgmm, o.MostrarGMM},       {chckgramas, o.MostrarGramas},           {chckISOG, o.MostrarISOG},
        {chckPesoRotor, o.PesoRotor}, {chckResidualRotor, o.ResidualRotor},     {chckResidualPlano, o.ResidualporPlano},
    };
    for (const auto& [c, v] : flags)
        c->setChecked(v);
    (o.DoisPlanos ? rdDoisPlanos : rdUmPlano)->setChecked(true);
    (o.QualMancal == 2 ? rdMancal2 : rdMancal1)->setChecked(true);
    // A button already in the wanted state sends no toggled signal, so DoisPlanos, QualMancal and
    // the enabled state of the mancal group are brought into line here.
    rdgrpBalanceamentoClick();
    rdgrpMancalClick();
    irPara(PgBemVindo);
}

TOpcoesRelatorio TfrmReportWizard::Opcoes() const
{
    TOpcoesRelatorio o;
    // Paths lose their outer spaces, while the field names below are taken exactly as typed.
    o.Logotipo = edtLogotipo->text().trimmed();
    o.Desenho = edtDesenhoPeca->text().trimmed();
    o.NumeroCampos = spedtCampos->value();
    // Entries past the last row, and rows without an item, keep the default that TOpcoesRelatorio
    // gives them.
    for (int n = 0; n < gridCampos->rowCount() && n < 8; ++n)
        if (const QTableWidgetItem* it = gridCampos->item(n, 0))
            o.Campo[size_t(n)] = it->text();
    o.MostrarRaio = chckRaio->isChecked();
    o.MostrarRPMTrabalho = chckRPMTrabalho->isChecked();
    o.MostrarRPMBalanceamento = chckRPMBalanceamento->isChecked();
    o.MostrarGMM = chckgmm->isChecked();
    o.MostrarGramas = chckgramas->isChecked();
    o.MostrarISOG = chckISOG->isChecked();
    o.PesoRotor = chckPesoRotor->isChecked();
    o.DoisPlanos = rdDoisPlanos->isChecked();
    o.ResidualRotor = chckResidualRotor->isChecked();
    o.ResidualporPlano = chckResidualPlano->isChecked();
    // Gives 1 or 2 and nothing else, and is read even while two planes are chosen and the mancal
    // group is disabled.
    o.QualMancal = rdMancal2->isChecked() ? 2 : 1;
    return o;
}

bool TfrmReportWizard::SaveReport()
{
    QString erro;
    if (GravaOpcoesRelatorio(ArquivoIni(), m_base, Opcoes(), &erro))
        return true;
    My_Message(erro);
    return false;
}

void TfrmReportWizard::rdgrpBalanceamentoClick()
{
    DoisPlanos = rdDoisPlanos->isChecked();
    // The mancal can be chosen only with one plane. Disabling the group leaves its checked button
    // as it was, so the choice returns with one plane.
    rdgrpMancal->setEnabled(!DoisPlanos);
}

void TfrmReportWizard::rdgrpMancalClick() { QualMancal = rdMancal2->isChecked() ? 2 : 1; }

void TfrmReportWizard::spedtCamposChange()
{
    const int n = spedtCampos->value();
    // Lowering the count deletes the rows past n with their names: going from 8 to 3 and back to 8
    // leaves the last five cells empty.
    gridCampos->setRowCount(n);
    for (int i = 0; i < n; ++i)
        if (!gridCampos->item(i, 0))
            gridCampos->setItem(i, 0, new QTableWidgetItem);
}

QString TfrmReportWizard::escolheFigura(QLineEdit* edit, QLabel* imagem)
{
    QString arq;
    // When set, RespondeDialogo takes the place of the file dialog and gets the current path.
    // Otherwise the dialog opens at that path, or at the base folder when the field is empty.
    if (RespondeDialogo)
        arq = RespondeDialogo(edit->text());
    else
        arq = QFileDialog::getOpenFileName(this, QString(), edit->text().isEmpty() ? m_base : edit->text(),
                                           tr_("Figuras") + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp)"));
    // An empty answer means Cancel and leaves both the path and the preview as they were.
    if (!arq.isEmpty()) {
        edit->setText(arq);
        mostraFigura(arq, imagem);
    }
    return arq;
}

void TfrmReportWizard::btnLogotipoClick() { escolheFigura(edtLogotipo, imgLogotipo); }
void TfrmReportWizard::btnDesenhoPecaClick() { escolheFigura(edtDesenhoPeca, imgDesenhoPeca); }

void TfrmReportWizard::JvWizardFinishButtonClick()
{
    // Refreshes the public DoisPlanos and QualMancal; Opcoes does not use them and asks the
    // buttons directly.
    rdgrpBalanceamentoClick();
    rdgrpMancalClick();
    const TOpcoesRelatorio o = Opcoes();
    QVector<TVariavelModelo> variaveis;
    QString erro;
    // Comes before anything is written, so refused names never reach the ini file from here.
    if (!VariaveisDoWizard(o, &variaveis, &erro)) {
        My_Message(erro);
        irPara(PgCampos);
        return;
    }
    // The result is not needed: SaveReport shows its own message, and the template is built from o
    // whether or not the file was written.
    SaveReport();
    QString falha;
    // A CriaModelo that was never set counts as a failure, with the general message alone as falha
    // is then empty.
    if (!CriaModelo || !CriaModelo(o, &falha))
        My_Message(tr_("O modelo de relatório não pôde ser criado.")
                   + (falha.isEmpty() ? QString() : QLatin1Char(' ') + falha));
    close();
}

// Writes nothing. The edited controls keep their values, and the next LoadReport replaces them.
void TfrmReportWizard::JvWizardCancelButtonClick() { close(); }

} // namespace koru
