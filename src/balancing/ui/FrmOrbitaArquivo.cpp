// Orbit window: copying the figure and data, printing, and opening and saving orbit files.

#include "balancing/ui/FrmOrbita.h"

#include "core/Geral.h"
#include "frame/ui/FrameGraficos.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace koru {

// ---- Copies and print --------------------------------------------------------------------------

void TFrmOrbita::copiaFigura()
{
    RChartOrbita->model().setCornerPicture(TFrameSinalWidget::Logo());
    RChartOrbita->copyToClipboard();
    RChartOrbita->model().setCornerPicture(QImage());
}

QString TFrmOrbita::DadosOrbita() const
{
    QStringList l{EditNomeSensor[0]->text() + QLatin1Char('\t') + EditNomeSensor[1]->text()};
    const std::vector<float>&a = m.Filtrado[0].Sinal, &b = m.Filtrado[1].Sinal;
    const int fim = std::min<int>(ScrollBarIniT->value() + ScrollBarFaixaT->value(), int(std::min(a.size(), b.size())) - 1);
    for (int i = ScrollBarIniT->value(); i <= fim; ++i)
        l << FormataValor(a[size_t(i)]) + QLatin1Char('\t') + FormataValor(b[size_t(i)]);
    return l.join(QLatin1Char('\n'));
}

QString TFrmOrbita::DadosEspectro() const
{
    QStringList l{UnidadeFrequencia(kcpm()) + QLatin1Char('\t') + EditNomeSensor[0]->text() + QLatin1Char('\t') +
                  EditNomeSensor[1]->text()};
    const std::vector<float>&a = m.Canal[0].AmpF, &b = m.Canal[1].AmpF;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        l << FormataValor(freq(int(i))) + QLatin1Char('\t') + FormataValor(a[i]) + QLatin1Char('\t') + FormataValor(b[i]);
    return l.join(QLatin1Char('\n'));
}

QString TFrmOrbita::DadosTempo() const
{
    QStringList l;
    const std::vector<float>&a = m.Filtrado[0].Sinal, &b = m.Filtrado[1].Sinal;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        l << FormataValor(float(i) * m.Canal[0].Taqu) + QLatin1Char('\t') + FormataValor(a[i]) + QLatin1Char('\t') +
                 FormataValor(b[i]);
    return l.join(QLatin1Char('\n'));
}

void TFrmOrbita::Imprime(QPrinter& printer)
{
    QPainter p;
    if (!p.begin(&printer)) {
        My_Message(tr_("Não foi possível imprimir"));
        return;
    }
    // The page of a channel's chart with the names one line below the header and the chart
    // 100 screen pixels lower.
    const double dpi = printer.resolution(), k = dpi / 96.0;
    QSizeF pagina = printer.pageRect(QPrinter::DevicePixel).size();
    pagina.setHeight(pagina.height() - 100 * k);
    const TPaginaImpressao l = LayoutImpressao(QSizeF(RChartOrbita->size()), dpi, pagina);
    QFont f = p.font();
    f.setPointSize(12);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(100 * k, 50 * k), QStringLiteral("Mirathel - OSTRELIN"));
    p.drawText(QPointF(100 * k, 200 * k), EditNomeSensor[0]->text() + QStringLiteral(" x ") + EditNomeSensor[1]->text());
    RChartOrbita->model().setCornerPicture(TFrameSinalWidget::Logo());
    RChartOrbita->drawChart(p, l.Grafico + QPointF(0, 100 * k), l.Escala);
    RChartOrbita->model().setCornerPicture(QImage());
    p.end();
}

// ---- Files -------------------------------------------------------------------------------------

QString TFrmOrbita::dialogo(bool salvar)
{
    const QString pasta = !m_diretorio.isEmpty() ? m_diretorio : m_host.DiretorioBase();
    if (salvar && !m_diretorio.isEmpty())
        QDir().mkpath(m_diretorio);
    if (RespondeDialogo)
        return RespondeDialogo(salvar, pasta);
    const QString filtro = tr_("Arquivo de Órbita") + QStringLiteral(" (*.Orbita)");
    if (salvar) {
        QString nome = QFileDialog::getSaveFileName(this, QString(), QDir(pasta).filePath(m_nomeArquivo), filtro);
        if (!nome.isEmpty() && QFileInfo(nome).suffix().isEmpty())
            nome += QStringLiteral(".Orbita");
        return nome;
    }
    return QFileDialog::getOpenFileName(this, QString(), pasta, filtro);
}

TArquivoOrbita TFrmOrbita::arquivo() const
{
    TArquivoOrbita a;
    a.Nome = m_nomeArquivo;
    a.Data = m.Data;
    a.RPM = EditRPM->text();
    for (int c = 0; c < 2; ++c) {
        a.NomeCanal[size_t(c)] = EditNomeSensor[size_t(c)]->text();
        a.Sensi[size_t(c)] = IOSensi[size_t(c)]->text();
        a.Sinal[size_t(c)] = m.Canal[size_t(c)].Sinal;
    }
    a.Filtro = NumFreqIntegral->text();
    a.Unidade = EditUnidade->text();
    a.Acel = CheckBoxAcel->isChecked();
    a.Canais = par();
    a.Norma = m.Norma;
    a.Taqu = m.Dim.IndexFreq;
    a.Pontos = m.Dim.IndexPontos;
    a.MaxP = m.MaxP;
    a.Marcas = m.Tabela_K0;
    a.Notas = m_notas;
    for (TNotaOrbita& n : a.Notas)
        n.Texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return a;
}

bool TFrmOrbita::SalvaArquivo(const QString& arq)
{
    QString erro;
    qsizetype fora = 0;
    if (!SalvaOrbita(arq, arquivo(), &erro, &fora)) {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + arq + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
        return false;
    }
    if (fora > 0)
        My_Message(tr_("Marcas K0 além da amostra 17855 não foram salvas:") + QLatin1Char(' ') + QString::number(fora));
    m_diretorio = QFileInfo(arq).absolutePath() + QLatin1Char('/');
    m_nomeArquivo = QFileInfo(arq).fileName();
    return true;
}

bool TFrmOrbita::AbreArquivo(const QString& arq)
{
    if (m.Lendo())
        return false;
    TArquivoOrbita a;
    QString erro;
    // The size comes from the file's own lines index, limited by the hardware.
    TArquivoOrbita cabecalho;
    if (!AbreOrbita(arq, 0, cabecalho, &erro)) {
        My_Message(tr_("Erro ao abrir arquivo") + QLatin1Char(' ') + arq + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
        return false;
    }
    const TDimensaoOrbita d =
        DimensionaOrbita(std::min(cabecalho.Taqu, 8), std::min(cabecalho.Pontos, 5), m_host.VersaoHardware());
    if (!AbreOrbita(arq, d.NP, a, &erro)) {
        My_Message(tr_("Erro ao abrir arquivo") + QLatin1Char(' ') + arq);
        return false;
    }
    m_diretorio = QFileInfo(arq).absolutePath() + QLatin1Char('/');
    m_nomeArquivo = QFileInfo(arq).fileName();
    m_notas = a.Notas;
    for (TNotaOrbita& n : m_notas)
        n.Texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (int r = 1; r <= 5; ++r)
        mostraNota(r);
    BtnRealocaNotasClick();
    {
        const QSignalBlocker b1(ComboBoxFiltro), b2(ComboBoxLinhas);
        ComboBoxFiltro->setCurrentIndex(d.IndexFreq);
        ComboBoxLinhas->setCurrentIndex(d.IndexPontos);
    }
    const QSignalBlocker b3(CheckBoxAcel);
    CheckBoxAcel->setChecked(a.Acel);
    EditUnidade->setReadOnly(a.Acel);
    CheckBoxICP->setVisible(a.Acel);
    m_norma = std::clamp(a.Norma, 1, 3);
    EditRPM->setText(a.RPM);
    for (int c = 0; c < 2; ++c) {
        EditNomeSensor[size_t(c)]->setText(a.NomeCanal[size_t(c)]);
        IOSensi[size_t(c)]->setText(a.Sensi[size_t(c)]);
    }
    NumFreqIntegral->setText(a.Filtro);
    EditUnidade->setText(a.Unidade);
    RadioGroupCanais[size_t(std::clamp(a.Canais, 0, 3))]->setChecked(true);
    m.Dimensiona(d);
    m.Norma = m_norma;
    m.MaxP = a.MaxP;
    m.Tabela_K0 = a.Marcas;
    m_marcasDoArquivo = !a.Marcas.empty();
    m.Data = a.Data;
    for (int c = 0; c < 2; ++c)
        m.Canal[size_t(c)].Sinal = std::move(a.Sinal[size_t(c)]);
    m.Espectros(0, false);
    m_nomePonto = a.NomeCanal[0] + QLatin1Char(' ') + a.NomeCanal[1];
    for (int c = 0; c < 2; ++c)
        PaneNome[size_t(c)]->setText(a.NomeCanal[size_t(c)]);
    Traduz();
    Atualiza();
    return true;
}

void TFrmOrbita::ToolButtonAbreArquivoOrbitaClick()
{
    const QString arq = dialogo(false);
    if (!arq.isEmpty())
        AbreArquivo(arq);
}

void TFrmOrbita::ToolButtonsalvarSinalClick()
{
    const QString arq = dialogo(true);
    if (!arq.isEmpty())
        SalvaArquivo(arq);
}

} // namespace koru
