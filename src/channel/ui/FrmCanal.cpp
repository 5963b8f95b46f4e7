#include "channel/ui/FrmCanal.h"

#include "frame/ui/FrameSinalWidget.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/ListaImagens.h"
#include "platform/ui/Traducao.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

TFrmCanal::TFrmCanal(IPrincipalCanal& principalCanal, IPrincipal& principal, IArquivos* arquivos, QWidget* parent)
    : QMdiSubWindow(parent), m_principalCanal(principalCanal), m_principal(principal), m_arquivos(arquivos)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* corpo = new QWidget;
    auto* raiz = new QVBoxLayout(corpo);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* barra = new QToolBar(corpo);
    BtnNrCanalBotao = new QToolButton(barra);
    BtnNrCanalBotao->setText(QString::number(nrCanal));
    defineDica(BtnNrCanalBotao, "Canal");
    barra->addWidget(BtnNrCanalBotao);
    auto* rotulo = new QLabel(barra);
    defineTexto(rotulo, "Ponto:");
    barra->addWidget(rotulo);
    EditNomeCanalEdit = new QLineEdit(nome, barra);
    EditNomeCanalEdit->setMaximumWidth(260);
    barra->addWidget(EditNomeCanalEdit);
    raiz->addWidget(barra);

    PageControlCanal = new QTabWidget(corpo);
    PageControlCanal->setDocumentMode(true);
    raiz->addWidget(PageControlCanal, 1);

    auto* status = new QWidget(corpo);
    auto* ls = new QHBoxLayout(status);
    ls->setContentsMargins(2, 1, 2, 1);
    StatusPaneStatus = new QLabel(status);
    StatusPaneStatus->setTextFormat(Qt::PlainText);
    StatusPaneOver = new QLabel(status);
    StatusPaneOver->setTextFormat(Qt::PlainText);
    ls->addWidget(StatusPaneStatus, 1);
    ls->addWidget(StatusPaneOver);
    raiz->addWidget(status);
    setWidget(corpo);

    connect(EditNomeCanalEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        nome = t;
        setWindowTitle(t);
        for (int j = 0; j < NumeroAbas(); ++j)
            if (TFrameSinalWidget* f = Frame(j))
                f->PanelNomeCanal->setText(t);
    });
    setWindowTitle(nome);
    setWindowIcon(ImagemPequena(85 + nrCanal));
    resize(960, 600);
}

TFrmCanal::~TFrmCanal() = default;

TFrameSinalWidget* TFrmCanal::Frame(int j) const { return qobject_cast<TFrameSinalWidget*>(PageControlCanal->widget(j)); }

void TFrmCanal::SetMyIndex(int indice)
{
    m_myIndex = indice;
    for (int j = 0; j < NumeroAbas(); ++j)
        if (TFrameSinalWidget* f = Frame(j))
            f->MyForm = uint8_t(indice);
}

int TFrmCanal::NumeroAbas() const { return PageControlCanal->count(); }

TAbaCanal TFrmCanal::Aba(int j) const
{
    TAbaCanal a;
    const TFrameSinalWidget* f = Frame(j);
    if (!f)
        return a;
    a.temFrame = true;
    a.imagemNorma = f->BtnNormaImagem;
    a.normaIndex = f->Norma.Index;
    a.filtro = f->ComboBoxFiltroItens.value(f->ComboBoxFiltro);
    a.linhas = f->ComboBoxLinhasItens.value(f->ComboBoxLinhas);
    return a;
}

void TFrmCanal::SetCaptionAba(int j, int imagem, const QString& caption)
{
    PageControlCanal->setTabText(j, caption);
    PageControlCanal->setTabIcon(j, ImagemPequena(imagem));
}

int TFrmCanal::NovaAba()
{
    auto* f = new TFrameSinalWidget(this, &m_principal, m_arquivos);
    f->MyForm = uint8_t(m_myIndex);
    const int j = PageControlCanal->addTab(f, ImagemPequena(6), QString());
    f->MyIndex = uint8_t(j);
    f->FrameCreate();
    connect(f, &TFrameSinalWidget::splitterMovido, this, [this](QChar s, int pos) { SetPosSplitter(s, pos); });
    PageControlCanal->setCurrentIndex(j);
    return j;
}

void TFrmCanal::Posiciona(int left, int top) { move(left, top); }

QString TFrmCanal::EditNomeCanal() const { return EditNomeCanalEdit ? EditNomeCanalEdit->text() : nome; }

void TFrmCanal::SetEditNomeCanal(const QString& n) { EditNomeCanalEdit->setText(n); }

void TFrmCanal::SetStatusPaneStatus(const QString& texto)
{
    status = texto;
    StatusPaneStatus->setText(texto);
}

void TFrmCanal::aplicaPosicao(QChar S, const std::function<void(QSplitter*)>& f)
{
    if (m_principalCanal.AbrindoConfig() || m_principalCanal.MovendoSplit())
        return;
    m_principalCanal.SetMovendoSplit(true);
    for (int j = 0; j < NumeroAbas(); ++j) {
        TFrameSinalWidget* fr = Frame(j);
        if (!fr)
            continue;
        QSplitter* s = S == QLatin1Char('E') ? fr->SplitterEsquerdo : S == QLatin1Char('D') ? fr->SplitterDireito
                                                                                            : fr->SplitterCentral;
        f(s);
    }
    m_principalCanal.SetMovendoSplit(false);
}

void TFrmCanal::SetPosSplitter(QChar S, int pos)
{
    aplicaPosicao(S, [pos](QSplitter* s) {
        const QList<int> t = s->sizes();
        const int total = t.value(0) + t.value(1);
        if (t.value(0) != pos && total > 0)
            s->setSizes({pos, std::max(total - pos, 0)});
    });
}

void TFrmCanal::SetPosSplitterPorCento(QChar S, int porCento)
{
    aplicaPosicao(S, [porCento](QSplitter* s) {
        const int p = std::clamp(porCento, 5, 95);
        s->setSizes({p * 10, (100 - p) * 10});
    });
}

void TFrmCanal::Traduz()
{
    retraduz(this);
    for (int j = 0; j < NumeroAbas(); ++j)
        if (TFrameSinalWidget* f = Frame(j))
            f->Traduz();
}

void TFrmCanal::closeEvent(QCloseEvent* e)
{
    if (m_principalCanal.Adquirindo()) {
        My_Message(tr_("O KORU está Adquirindo"));
        e->ignore();
        return;
    }
    auto salva = [this] {
        const QString n = m_principalCanal.NomeConfig();
        return !n.isEmpty() && QFileInfo::exists(n);
    };
    if (!salva() || m_principalCanal.MudouConfig()) {
        m_principalCanal.MenuSalvaConfigClick();
        if (!salva()) {
            My_Message(tr_("Salve a Configuração antes de salvar o Sinal"));
            e->ignore();
            return;
        }
    }
    FecharTodosTabs = true;
    ConfirmaFechaAba = false;
    QMdiSubWindow::closeEvent(e);
    if (e->isAccepted())
        m_principalCanal.FechouJanela(m_myIndex);
}

} // namespace koru
