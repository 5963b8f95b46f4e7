/*
 * Turns a CSV text into saved measurements, one line at a time. ImportaCSVTempo cuts the text into
 * lines, CamposCSV and LinhaCSV make a TValCSV of each, and the host supplies the window and tab
 * of its point. PreparaFrame must accept the line before CopiaSinal fills the frame, because the
 * resampling and the spectrum use the sample interval and line spacing found there. The host then
 * saves the measurement and, at a new point or unit, the configuration. A line that fails is
 * counted and listed, and the run goes on.
 */
#include "shell/ImportaCSV.h"

#include "core/ZuvFFT.h"
#include "frame/FrameSinal.h"
#include "frame/IGraficoFrame.h"
#include "platform/AtomicSave.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/ListaCSV.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <exception>

namespace koru {

namespace {

constexpr std::array<double, 2> Hann = {0.5, 0.5};

QString comBarraFinal(QString p)
{
    // An empty path would come out as "/", so LinhaCSV tests the base folder for empty before
    // calling this.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

bool leReal(const QString& t, double& v) { return IniFile::leFloat(t, &v); }

// Every line count is offered to an imported measurement: it reaches no collector.
void todasAsLinhas(TFrameSinal& f)
{
    // An equal count is taken as an already filled list. The indexes 0 to 5 chosen in PreparaFrame
    // refer to these items, so the list must be filled before one is set.
    if (f.ComboBoxLinhasItens.size() == int(CaptionsPontos.size()))
        return;
    f.ComboBoxLinhasItens.clear();
    for (const char* c : CaptionsPontos)
        f.ComboBoxLinhasItens << QString::fromLatin1(c);
}

} // namespace

QStringList CamposCSV(const QString& linha)
{
    // The line a;"b;c";"d""e" gives the fields a, b;c and d"e. There is one field more than there
    // are separators outside quotes, so an empty line gives one empty field and a ';' at the end
    // adds another.
    QStringList campos;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (aspas) {
            if (c != QLatin1Char('"'))
                atual += c;
            else if (i + 1 < linha.size() && linha.at(i + 1) == QLatin1Char('"'))
                atual += linha.at(++i);
            else
                aspas = false;
        } else if (c == QLatin1Char('"') && atual.isEmpty()) {
            // A quote opens a quoted field only while the field is empty; later in an unquoted
            // field it is kept as text. A quote left open takes the rest of the line, separators
            // included.
            aspas = true;
        } else if (c == QLatin1Char(';')) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    campos << atual;
    return campos;
}

TValCSV LinhaCSV(const QStringList& campos, const QString& diretorioBase)
{
    TValCSV v;
    // Erro is cleared only at the very end, so each early return hands back a wrong line. The path
    // is worked out first, which lets TextoErroCSV name the line even when its numbers do not
    // read.
    v.Erro = true;
    const QString caminho = campos.value(0);
    // "\Hierarquia\Fab\Maq\P1A" splits into the folder "\Hierarquia\Fab\Maq\" and the point "P1A",
    // later cut to "P1". Without a backslash lastIndexOf gives -1: the folder is empty and the
    // whole text is the point.
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('\\'));
    QString pasta = caminho.left(barra + 1);
    v.Ponto = caminho.mid(barra + 1).trimmed();
    for (const QChar c : {u'/', u'*', u'?', u'>', u'<', u':'})
        pasta.remove(c);
    pasta.replace(QStringLiteral("  "), QStringLiteral(" "));

    // "\Hierarquia\" stands for the base folder; the other components are its sub-folders.
    static const QString hierarquia = QStringLiteral("\\Hierarquia\\");
    const bool naBase = pasta.startsWith(hierarquia, Qt::CaseInsensitive);
    const QStringList partes = (naBase ? pasta.mid(hierarquia.size()) : pasta).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    bool ok = naBase && !partes.isEmpty() && !diretorioBase.isEmpty();
    for (const QString& p : partes)
        ok = ok && nomeSeguro(p);
    // With the base "C:\Dados" and the parts Fab and Maq this gives "C:/Dados/Fab/Maq/". It is
    // built even when ok is already false, because the error list shows it.
    v.Caminho = naBase && !diretorioBase.isEmpty() ? comBarraFinal(diretorioBase) + partes.join(QLatin1Char('/')) + QLatin1Char('/')
                                                   : pasta;
    ok = ok && dentroDe(diretorioBase, v.Caminho);

    if (v.Ponto.endsWith(QLatin1Char('A')))
        v.Ponto.chop(1);
    else if (v.Ponto.endsWith(QLatin1String("E3")))
        v.Ponto.chop(2);
    else
        ok = false;
    ok = ok && nomeSeguro(v.Ponto);
    if (campos.size() < 10)
        return v;

    // The date may be a plain number or a date text; the text form is tried only when the number
    // does not read.
    double real = 0;
    if (leReal(campos[1], real))
        v.DTS = real;
    else
        ok = TryStrToDateTime(campos[1], v.DTS) && ok;
    const QString unidade = campos[2];
    if (unidade == QLatin1String("g"))
        v.Unidade = 1;
    else if (unidade == QLatin1String("gE"))
        v.Unidade = 0;
    else if (unidade == QLatin1String("mm/s"))
        v.Unidade = 2;
    else
        ok = false;
    v.Deteccao = campos[3];
    v.Canal = campos[4];
    bool n = false;
    v.Amostras = campos[5].trimmed().toInt(&n);
    // A count that does not read comes back as 0 from toInt, and zero or negative counts are
    // refused as well.
    ok = ok && n && v.Amostras > 0;
    ok = leReal(campos[6], real) && ok;
    v.Tempo_Max = float(real);
    ok = leReal(campos[7], real) && ok;
    // The file holds the speed in Hz: 29.5 becomes 1770 rpm.
    v.RPM = float(real * 60.0);
    v.Processo = campos[8];
    v.Uni = campos[9];
    // The samples start at field 10, so N = 1024 needs at least 1034 fields; further ones are
    // ignored. Testing this before the resize keeps a huge N in a short line from allocating
    // memory.
    if (!ok || campos.size() < 10 + qsizetype(v.Amostras))
        return v;
    v.Dados.resize(size_t(v.Amostras));
    for (int i = 0; i < v.Amostras; ++i) {
        if (!leReal(campos[10 + i], real))
            return v;
        v.Dados[size_t(i)] = float(real);
    }
    v.Erro = false;
    return v;
}

QString TextoErroCSV(const TValCSV& v) { return v.Caminho + v.Ponto; }

QString NomeListaErroCSV(const QString& arquivoCsv)
{
    // Only the last extension is dropped: "dados.v1.csv" gives "dados.v1Erro.TXT".
    const QFileInfo fi(arquivoCsv);
    return QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral("Erro.TXT"));
}

bool ListaErroCSV::RegistraErro(const QString& texto)
{
    // A text already listed is not added again, so the list can be shorter than the count of wrong
    // lines. The whole file is rewritten at each call.
    if (!m_linhas.contains(texto))
        m_linhas << texto;
    return salvaAtomico(m_caminho, (m_linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// ---- The frame ---------------------------------------------------------------------------------

bool PreparaFrame(TFrameSinal& f, const TValCSV& v)
{
    const int n = v.Amostras;
    // The unit codes 0 (gE), 1 (g) and 2 (mm/s) select the images 37, 38 and 39, which SetNorma
    // must find already set.
    f.BtnNormaImagem = v.Unidade + 37;
    f.SetNorma();
    f.Adquirido.NP = n;
    todasAsLinhas(f);
    bool processa = true;
    int linhas = -1;
    // 512 samples select the first item but are still not processed; other sizes outside the table
    // leave the selection as it was.
    switch (n) {
    case 512: linhas = 0; processa = false; break;
    case 1024: linhas = 0; break;
    case 2048: linhas = 1; break;
    case 4096: linhas = 2; break;
    case 8192: linhas = 3; break;
    case 16384: linhas = 4; break;
    case 32768: linhas = 5; break;
    default: processa = false; break;
    }
    if (linhas >= 0)
        f.ComboBoxLinhas = linhas;
    f.ComboBoxLinhasChange();

    // Maximum frequency from the sample rate N / T (2.5 samples per hertz of maximum frequency).
    const double d = std::nearbyint(double(n) / (double(v.Tempo_Max) * 2.5));
    static constexpr int limites[] = {60, 150, 300, 700, 1500, 3000, 7000, 15000};
    // N = 1024 and T = 0.4096 s give d = 1000, and the first limit not below it is 1500, item 4.
    // The last limit equals the bound tested here, so the search cannot run past the table. A zero
    // T makes d infinite and the line is refused.
    if (d >= 0 && d <= 15000) {
        int item = 0;
        while (d > limites[item])
            ++item;
        // The envelope is measured up to 1 kHz: the signal is resampled down to it.
        if (v.Unidade == 0)
            item = std::min(item, MaxIndexFreqEnvelope);
        f.ComboBoxFiltro = item;
    } else {
        processa = false;
    }
    f.ComboBoxLinhasChange();
    f.SetaNrPontos();
    f.Max.Tempo = float(n) * f.Adquirido.Taqu;
    f.Dados.RPM = v.RPM;
    // With Taqu in milliseconds, 1000 / Taqu / 2.5 is the maximum frequency, and 2N lines divide
    // it: 1500 Hz and N = 1024 give about 0.732 Hz per line.
    f.StepHz = float(1000.0 / double(f.Adquirido.Taqu) / 2.5 / n / 2);
    return processa;
}

void CopiaSinal(TFrameSinal& f, const TValCSV& v)
{
    const int np = v.Amostras;
    const double taqu = double(f.Adquirido.Taqu) / 1000.0;
    TAdquirido& a = f.Adquirido;
    f.Dados.DataHora = v.DTS;
    a.NP = np;
    a.Sinal.resize(size_t(np));
    // Only samples in g are scaled; gE and mm/s values enter as they stand.
    const float fator = v.Unidade == 1 ? FatorG : 1.0f;
    for (int i = 0; i < np; ++i)
        a.Sinal[size_t(i)] = v.Dados[size_t(i)] * fator;

    // Resampling to the frame's sample interval through the spectrum: the record's own lines
    // (spaced 1 / T) up to the frame's maximum frequency are summed back at the new sample times,
    // which keeps the amplitudes of the samples whatever N and T are. (Lines spaced otherwise
    // would scale the waveform by a factor that depends on N and T.)
    const double T = double(v.Tempo_Max);
    const double fmax = 1000.0 / (2.5 * double(f.Adquirido.Taqu));
    const int k = int(std::min(std::floor(fmax * T), double(np / 2))) + 1;
    std::vector<TFFTComplex> linhas(static_cast<size_t>(k));
    ZoomDFT(a.Sinal, 0, T / np, linhas, 0, 1.0 / T);
    // The mean and the line at half the sample rate have no mirror line.
    auto metade = [](TFFTComplex& c) { c.real *= 0.5f; c.imag *= 0.5f; };
    metade(linhas.front());
    // The last line is at half the sample rate only when the cap at np / 2 was reached; otherwise
    // it has a mirror line and keeps its full value.
    if (k - 1 == np / 2)
        metade(linhas.back());
    InverseZoomDFT(linhas, 0, 1.0 / T, a.Sinal, 0, taqu, 2.0f / float(np));
    // The displayed waveform is copied before the window is applied, since a.Sinal goes on as the
    // input of the spectrum.
    f.Dados.Sinal.assign(a.Sinal.begin(), a.Sinal.end());

    const std::array<float, 2> ganhos = CosineWindow(a.Sinal, Hann);
    ScaleArray(a.Sinal, 1.0f / ganhos[0]);
    a.Spec.resize(size_t(2 * np));
    a.AmpF.resize(size_t(2 * np));
    f.Dados.AmpF.resize(size_t(2 * np));
    // The scroll bars index the 2·np spectrum lines, so their last position is 2·np - 1.
    f.ScrollBarF1.Max = f.ScrollBarF2.Max = 2 * np - 1;
    ZoomDFT(a.Sinal, 0, taqu, a.Spec, 0, f.StepHz);
    Magnitude(a.Spec, f.Dados.AmpF);
    ScaleArray(f.Dados.AmpF, 1.4142f / float(int(a.Sinal.size()) - 1));

    f.Graficos().Limpa(TGrafico::Tempo);
    f.GraficoTempo();
    f.Graficos().Limpa(TGrafico::Freq);
    f.GraficoFreq();
    f.MontaNome();
}

// ---- The run ---------------------------------------------------------------------------------------

bool ImportaCSVTempo(const QString& arquivo, const QString& diretorioBase, ImportacaoCSVHost& host,
                     ResultadoCSV& r, QString* erro)
{
    r = ResultadoCSV{};
    QByteArray bytes;
    if (!leArquivoInteiro(arquivo, bytes, erro))
        return false;
    const QString texto = TextoCSV(bytes);

    r.listaErros = NomeListaErroCSV(arquivo);
    // The list of an earlier run of this file would pass for this one's.
    if (QFileInfo(r.listaErros).isFile())
        QFile::remove(r.listaErros);
    ListaErroCSV lista(r.listaErros);
    auto registra = [&](const QString& t) {
        lista.RegistraErro(t);
        r.erros = lista.linhas();
    };

    // These describe the last line that got a frame. The first good line differs from the empty
    // strings and so starts a point, which replaces the 255 before any unit is compared.
    QString pontoAnterior, caminhoAnterior;
    int unidadeAnterior = 255;
    int aba = 0;
    // The index stands on the line break before the next line. A text without any line break has
    // no lines after the heading, and the run ends with true and zero counts.
    qsizetype inicio = texto.indexOf(QLatin1Char('\n'));  // the heading is skipped
    while (inicio >= 0 && inicio + 1 < texto.size()) {
        qsizetype fim = texto.indexOf(QLatin1Char('\n'), inicio + 1);
        if (fim < 0)
            fim = texto.size();
        QString linha = texto.mid(inicio + 1, fim - inicio - 1);
        inicio = fim;
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.isEmpty())
            continue;
        ++r.linhas;
        // Declared outside the try so that the handler can still name the line; an exception costs
        // this line and not the rest of the run.
        TValCSV v;
        try {
            v = LinhaCSV(CamposCSV(linha), diretorioBase);
            if (v.Erro) {
                ++r.erradas;
                registra(TextoErroCSV(v));
            } else {
                const bool novoPonto = v.Ponto != pontoAnterior || v.Caminho != caminhoAnterior;
                bool ok = true;
                if (novoPonto) {
                    // The folder must exist before the host is given the point, and a failed
                    // mkpath skips the host call.
                    ok = QDir().mkpath(v.Caminho) && host.NovoPonto(v);
                    aba = 0;
                    unidadeAnterior = v.Unidade;
                }
                // Each change of unit within a point moves to the next tab: lines in g, gE, gE use
                // the tabs 0, 1, 1.
                if (ok && v.Unidade != unidadeAnterior)
                    ++aba;
                TFrameSinal* frame = ok ? host.Aba(aba) : nullptr;
                if (!frame) {
                    ++r.erradas;
                    registra(TextoErroCSV(v));
                } else {
                    if (!PreparaFrame(*frame, v)) {
                        ++r.ignoradas;
                        registra(TextoErroCSV(v));
                    } else {
                        CopiaSinal(*frame, v);
                        if (host.SalvaMedida(*frame)) {
                            ++r.salvas;
                        } else {
                            ++r.erradas;
                            registra(TextoErroCSV(v));
                        }
                    }
                    // The configuration is written when a point or a tab begins, even if
                    // PreparaFrame refused the line. This test needs the old unidadeAnterior, so
                    // the three values are updated only after it.
                    if (novoPonto || v.Unidade != unidadeAnterior) {
                        const QString nomeConfig = v.Caminho + QStringLiteral("Ponto ") + v.Ponto + QStringLiteral(".CFG9");
                        if (!host.SalvaConfig(nomeConfig)) {
                            ++r.erradas;
                            registra(TextoErroCSV(v));
                        }
                    }
                    pontoAnterior = v.Ponto;
                    caminhoAnterior = v.Caminho;
                    unidadeAnterior = v.Unidade;
                }
            }
        } catch (const std::exception&) {
            ++r.erradas;
            registra(TextoErroCSV(v));
        }
        // Asked after wrong lines too, so a file full of errors can still be stopped; blank lines
        // skip it.
        if (host.processa()) {
            r.parado = true;
            break;
        }
    }
    return true;
}

QString MensagemFimCSV(const ResultadoCSV& r)
{
    // One ignored line among many saved ones is enough to point the user to the error list.
    return r.erros.isEmpty() && r.erradas == 0 && r.ignoradas == 0 ? tr_("Arquivo importado com sucesso.")
                                                                     : tr_("Lista de arquivos com erros");
}

} // namespace koru
