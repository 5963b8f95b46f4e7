/*
 * Walks folders below the base and turns trend documents, or recordings, into report rows. Each
 * configuration met is rewritten first, and its channels and tabs then give the paths of the trend
 * documents to read. For each document the reported row, the band table and the alarm state are
 * worked out once and handed to the writer of the chosen kind. Machines, counts and the current
 * line live in one shared state that the writers advance, so iniciaExecucao, which clears it and
 * prepares the destination, comes before the first folder.
 */
#include "files/ConstrutorRelatorio.h"

#include "core/Geral.h"
#include "core/MinimosQuadrados.h"
#include "core/NomeSetup.h"
#include "files/PercursoPastas.h"
#include "files/TarefasPasta.h"
#include "files/TendenciaLida.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace koru {

namespace {

// Band b is read from element b + 4 of a trend row, so band 0 is element 4 and band 14 is element
// 18; kind 0 shows it in column b + 1.
constexpr int Bandas = 15;

// Images of the small image list shown in the report grid.
constexpr int ImagemNivelOk = 20, ImagemAlarme1 = 21, ImagemAlarme2 = 22;
constexpr int ImagemAceleracao = 5, ImagemEnvelope = 4, ImagemVelocidade = 6;

// "." and "," made the system's separator; an empty text stays empty.
QString ajusta(QString s)
{
    if (!s.isEmpty())
        AjustaSeparadorDecimal(s);
    return s;
}

// The number of a text (either separator); 0 when it is none.
double numero(const QString& s)
{
    double v = 0;
    return LeReal(s, v) ? v : 0.0;
}

double numero(const TendenciaLida::Elemento& e) { return e.numero(); }

// The date of a row as the trend reader takes it; 0 when it is none.
double dataDaLinha(const TendenciaLida& t, size_t linha)
{
    if (!t.ehLista(linha) || t.tamanho(linha) == 0)
        return 0;
    const double d = t.data(linha);
    return std::isfinite(d) && d > 0 && d < 2958466.0 ? d : 0.0;
}

// The date of a row whose day lies in the period, from the day before `inicio` to `fim`; 0
// for a row without a date or outside the period.
double dataNoPeriodo(const TendenciaLida& t, size_t linha, double inicio, double fim)
{
    const double data = dataDaLinha(t, linha);
    if (data <= 0)
        return 0;
    // The whole day is compared, so the time never pushes a row out: with inicio 45000 and fim
    // 45010, 44999.2 and 45010.9 are both kept and 45011.0 is not.
    const double dia = std::floor(data);
    return dia >= inicio - 1 && dia <= fim ? data : 0.0;
}

QString textoPorcento(double v) { return QString::number(qint64(std::nearbyint(v))) + QLatin1Char('%'); }

// The set-up folder of a tab: an envelope's maximum frequency above 4 counts as 4.
QString setupDaAba(const Json& aba)
{
    qint64 norma = -1, freq = -1, pontos = -1;
    const Json* n = membro(aba, "Norma");
    const Json* f = membro(aba, "FreqMax");
    const Json* p = membro(aba, "NroPontos");
    if (!n || !f || !p || !JsonDoc::asInteger(*n, &norma) || !JsonDoc::asInteger(*f, &freq)
        || !JsonDoc::asInteger(*p, &pontos))
        return {};
    if (norma == 0 && freq > 4)
        freq = 4;
    return NomeSetup(int(norma), int(freq), int(pontos));
}

QString comSeparador(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace

// ---- Per-document working values ---------------------------------------------------------

struct ConstrutorRelatorio::Documento {
    QString arquivo, pasta, ponto, maquina;
    QChar letra;
    QString unidade;
    // Points to m_tendencia, which the next document reloads, so a Documento is good only within
    // its own MontaRelatorio call.
    const TendenciaLida* t = nullptr;
    bool dados = false;  // "Data" is there (a list)
    // the reported row
    double dataReportada = 0;
    QString valorPrincipal;
    QString valores[Bandas];
    // the band table
    QString nome[Bandas], nivel1[Bandas], nivel2[Bandas];
    bool ativo[Bandas] = {};
    // the alarm evaluation
    int estado = 0;
    // Set once a band could be evaluated. The state is then 1 within the levels, 2 above Nivel1
    // and 3 above Nivel2, while 0 means that nothing was evaluated.
    bool niveisDefinidos = false;
    QString lista1, lista2;
    // the measurement file of the reported row
    QString unidadeFreq = QStringLiteral("Hz"), freqPrincipal, amplitude = QStringLiteral("0");
};

// ---- Free helpers -------------------------------------------------------------------------

int ColunasRelatorio(int tipo)
{
    // Grid writers put the configuration path in the last column, count - 1, so these counts and
    // the cells they fill must change together. Kinds outside 0 to 6 take the nearest entry.
    static const int colunas[] = {18, 5, 8, 4, 5, 4, 3};
    return colunas[qBound(0, tipo, 6)];
}

QStringList PercentuaisEstatistica(const EstadoRelatorio& e)
{
    QStringList r;
    // Integer division drops the fraction: three machines in three different states give 33% each,
    // 99% in all. Without machines the four texts are 0%.
    for (int n : {e.ok, e.alarme1, e.alarme2, e.indefinido})
        r << QString::number(e.quantidadeMaquinas > 0 ? n * 100 / e.quantidadeMaquinas : 0) + QLatin1Char('%');
    return r;
}

// Rewrites a configuration in place, dropping "Arquivos" and the tabs' "Data" and "NomeConfig" and
// setting the root's NomeConfig to the file's present path relative to the base. When it returns
// false, salvo has not been touched, so the caller can still load the file itself.
bool AtualizaConfiguracao(const QString& caminho, const QString& base, JsonDoc* salvo)
{
    JsonDoc doc;
    if (!doc.load(caminho))
        return false;
    Json& raiz = doc.root();
    if (!raiz.is_object() || !raiz.contains("Canais") || !raiz["Canais"].is_array())
        return false;
    raiz.erase("Arquivos");
    const QString relativo = caminhoRelativo(base, caminho);
    raiz["NomeConfig"] = jsonTexto(relativo.isEmpty() ? caminho : relativo);
    for (Json& canal : raiz["Canais"]) {
        if (!canal.is_object() || !canal.contains("Abas") || !canal["Abas"].is_array())
            continue;
        for (Json& aba : canal["Abas"]) {
            if (!aba.is_object())
                continue;
            aba.erase("Data");
            aba.erase("NomeConfig");
        }
    }
    if (!doc.save(caminho))
        return false;
    if (salvo)
        *salvo = std::move(doc);
    return true;
}

// ---- The run ------------------------------------------------------------------------------

ConstrutorRelatorio::ConstrutorRelatorio(const QString& base, const OpcoesRelatorio& opcoes,
                                         RelatorioDestino& destino)
    : m_base(comSeparador(QDir::cleanPath(base))), m_opcoes(opcoes), m_destino(destino),
      m_tendencia(std::make_unique<TendenciaLida>())
{
    m_opcoes.tipo = qBound(0, m_opcoes.tipo, 6);
    reiniciaEstado();
}

ConstrutorRelatorio::~ConstrutorRelatorio() = default;

QString ConstrutorRelatorio::TituloPeriodo(double inicio, double fim)
{
    return DateToStr(std::floor(inicio)) + QStringLiteral(" a ") + DateToStr(std::floor(fim));
}

void ConstrutorRelatorio::reiniciaEstado()
{
    m_estado = EstadoRelatorio{};
    // The vector keeps one blank entry after the counted machines; adicionaMaquina fills back()
    // and would have nothing to fill in an empty vector.
    m_estado.maquinas.assign(1, TMaquina{});
    m_interrompido = false;
}

bool ConstrutorRelatorio::iniciaExecucao(QString* erro)
{
    // Checked before anything is cleared, so a refused period leaves the previous run's state and
    // destination as they were. Equal dates are accepted.
    if (m_opcoes.fim < m_opcoes.inicio) {
        if (erro)
            *erro = tr_("Defina o periodo para o relatório");
        return false;
    }
    reiniciaEstado();
    m_destino.prepara(ColunasRelatorio(m_opcoes.tipo), m_estado.linhaAtual + 1);
    m_destino.titulo(TituloPeriodo(m_opcoes.inicio, m_opcoes.fim));
    return true;
}

// Runs the list as one report: the folders share the state and nothing is reset between them.
// Lines that do not resolve to a folder are skipped, and a stop drops the rest.
void ConstrutorRelatorio::PreencheLista(const QStringList& linhas)
{
    for (const QString& linha : linhas) {
        if (linha.trimmed().isEmpty())
            continue;
        const QString pasta = resolveDentroDe(m_base, linha.trimmed());
        if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
            continue;
        PreencheItem(pasta);
        if (m_interrompido)
            return;
    }
}

void ConstrutorRelatorio::PreencheItem(const QString& pasta)
{
    MemoriaCaminhos memoria;
    if (dentroDe(m_base, pasta, true))  // the walk rewrites configurations: never outside the base
        caminhaPasta(pasta);
}

// Depth-first walk in name order. It returns false only after a stop, and each level passes that
// up at once; m_interrompido carries it on to PreencheLista.
bool ConstrutorRelatorio::caminhaPasta(const QString& pasta)
{
    const QDir dir(pasta);
    const QFileInfoList entradas =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& e : entradas) {
        if (continua && !continua()) {
            m_interrompido = true;
            return false;
        }
        // Following links could leave the base, where configurations must not be rewritten, or
        // loop back to a parent folder.
        if (e.isSymLink())
            continue;
        if (e.isDir()) {
            if (!caminhaPasta(e.absoluteFilePath()))
                return false;
        } else if (TemExtensao(e.fileName(), QStringLiteral(".MP3"))) {
            if (m_opcoes.tipo != 6)
                continue;  // only the audio kind reads recordings
            MontaRelatorio(e.absoluteFilePath());
            if (processaEventos)
                processaEventos();
        } else if (TemExtensao(e.fileName(), QStringLiteral(".CFG9"))) {
            configuracao(e.absoluteFilePath());
        }
    }
    return true;
}

// Refreshes one configuration, then builds a trend path for each tab of each channel. Channel P
// with set-up S, beside a configuration in base/M, gives base/M/P/S/S.HST9; whether that file
// exists is left to MontaRelatorio.
void ConstrutorRelatorio::configuracao(const QString& arquivo)
{
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (mostraPasta)
        mostraPasta(RelativoBase(m_base, pasta));
    // The walk reads the document as it was saved: what it was read back as.
    JsonDoc doc;
    if (!AtualizaConfiguracao(arquivo, m_base, &doc) && !doc.load(arquivo))
        return;
    // Shared with the writers, which put it in the last grid column of the rows that follow, so it
    // must be set before the first MontaRelatorio.
    m_config = caminhoRelativo(m_base, arquivo);
    const Json* canais = membro(doc.root(), "Canais");
    if (canais && canais->is_array()) {
        for (const Json& canal : *canais) {
            const Json* nome = membro(canal, "Nome");
            const Json* abas = membro(canal, "Abas");
            QString ponto;
            // The channel's name becomes part of a path, hence nomeSeguro. A channel that fails
            // here is passed over alone and the next one is still read.
            if (!nome || !JsonDoc::asText(*nome, &ponto) || !nomeSeguro(ponto) || !abas || !abas->is_array())
                continue;
            for (const Json& aba : *abas) {
                const QString setup = setupDaAba(aba);
                if (setup.isEmpty())
                    break;  // a damaged tab ends the channel
                MontaRelatorio(pasta + QLatin1Char('/') + ponto + QLatin1Char('/') + setup + QLatin1Char('/') + setup
                               + QStringLiteral(".HST9"));
            }
        }
    }
    if (processaEventos)
        processaEventos();
}

int ConstrutorRelatorio::buscaMaquina(const QString& nome) const
{
    for (int i = 0; i < m_estado.quantidadeMaquinas; ++i)
        if (m_estado.maquinas[size_t(i)].Nome == nome)
            return i;
    return -1;
}

// Fills the blank entry, adds a new one and returns the old count as the index: the first machine
// gets 0 and leaves a vector of two.
int ConstrutorRelatorio::adicionaMaquina(const QString& nome)
{
    m_estado.maquinas.back() = TMaquina{nome, 0};
    m_estado.maquinas.push_back(TMaquina{});
    return m_estado.quantidadeMaquinas++;
}

void ConstrutorRelatorio::recontaMaquinas()
{
    EstadoRelatorio& e = m_estado;
    // Counted from zero each time because a machine can move up: one going from Alarme 2 to 3 has
    // to leave alarme1 as well as enter alarme2.
    e.ok = e.alarme1 = e.alarme2 = e.indefinido = 0;
    for (int i = 0; i < e.quantidadeMaquinas && i < int(e.maquinas.size()); ++i) {
        switch (e.maquinas[size_t(i)].Alarme) {
        case 0: ++e.indefinido; break;
        case 1: ++e.ok; break;
        case 2: ++e.alarme1; break;
        case 3: ++e.alarme2; break;
        default: break;
        }
    }
}

void ConstrutorRelatorio::escreveCelula(int coluna, int linha, const QString& texto, CorRelatorio cor, int imagem)
{
    m_destino.escreve(coluna, linha, texto, cor, imagem);
}

void ConstrutorRelatorio::escreveLinhaRelatorio(const QString& maquina)
{
    QStringList nomes;
    SeparaTexto(QLatin1Char('\\'), maquina, nomes);
    for (const QString& n : nomes) {
        ++m_estado.linhaAtual;
        escreveCelula(0, m_estado.linhaAtual, n, CorRelatorio::Azul);
    }
}

// Ends a counted document, whether or not it gave rows. The count goes up first, so the callback
// sees this document included.
void ConstrutorRelatorio::fimDocumento()
{
    ++m_estado.arquivosLidos;
    m_destino.documentoConcluido();
    if (documentoConcluido)
        documentoConcluido(m_estado);
}

// ---- One document -------------------------------------------------------------------------

void ConstrutorRelatorio::MontaRelatorio(const QString& arquivo)
{
    if (m_opcoes.tipo == 6) {
        audio(arquivo);  // trend documents are left, present or not
        return;
    }
    const QFileInfo info(arquivo);
    if (!info.isFile()) {
        fimDocumento();
        return;
    }
    Documento d;
    d.arquivo = arquivo;
    d.pasta = info.absolutePath();
    const QString nome = info.fileName();
    d.letra = nome.isEmpty() ? QChar() : nome.at(0);
    // Names that start with neither A nor V follow the envelope option; the unit g is set only for
    // E.
    bool marcado = m_opcoes.envelope;
    if (d.letra == QLatin1Char('A')) {
        d.unidade = QStringLiteral("m/s2");
        marcado = m_opcoes.aceleracao;
    } else if (d.letra == QLatin1Char('V')) {
        d.unidade = QStringLiteral("mm/s");
        marcado = m_opcoes.velocidade;
    } else if (d.letra == QLatin1Char('E')) {
        d.unidade = QStringLiteral("g");
    }
    if (!marcado)
        return;
    TendenciaLida& t = *m_tendencia;
    const TendenciaLida::Resultado lida = t.carrega(arquivo);
    if (lida != TendenciaLida::Resultado::Lida || !t.objeto()) {
        if (lida == TendenciaLida::Resultado::NaoAbre)
            fimDocumento();  // unopenable: counted; not a document: left
        return;
    }
    d.t = &t;
    if (t.temDados() && !t.dadosSaoLista())
        return;
    d.dados = t.temDados();

    // The reported row: the last one in document order whose day lies in the period and is
    // not before the day of the one reported before it.
    double diaAnterior = 0;
    // linhas() stands for no row found. Days 10, 12, 11, 12 report the fourth row: 11 lies before
    // the day already held, and on equal days the later row wins.
    size_t reportada = t.linhas();
    for (size_t i = 0; i < t.linhas(); ++i) {
        const double data = dataNoPeriodo(t, i, m_opcoes.inicio, m_opcoes.fim);
        if (data <= 0)
            continue;
        const double dia = std::floor(data);
        if (dia >= diaAnterior) {
            diaAnterior = dia;
            d.dataReportada = data;
            reportada = i;
        }
    }
    if (reportada < t.linhas()) {
        // Velocity takes its main value from element 4 (band 0), the other types from element 5
        // (band 1).
        const size_t n = d.letra == QLatin1Char('V') ? 4 : 5;
        QString principal = t.texto(reportada, n);
        if (t.tamanho(reportada) > n)
            AjustaSeparadorDecimal(principal);
        d.valorPrincipal = principal;
        for (int b = 0; b < Bandas; ++b)
            d.valores[b] = ajusta(t.texto(reportada, size_t(b + 4)));
    }
    // Kind 1 leaves a trend without a row in the period here, uncounted. The other kinds go on
    // until the empty main value ends it below, counted.
    if (m_opcoes.tipo == 1 && reportada == t.linhas())
        return;

    // The band table, each key on its own.
    const auto coluna = [&t](const char* chave, auto&& poe) {
        const Json* v = membro(t.bandas(), chave);
        if (!v || !v->is_array())
            return;
        for (size_t b = 0; b < v->size() && b < size_t(Bandas); ++b)
            poe(int(b), (*v)[b]);
    };
    coluna("Nome", [&d](int b, const Json& v) { d.nome[b] = JsonDoc::asString(v); });
    coluna("Nivel1", [&d](int b, const Json& v) { d.nivel1[b] = JsonDoc::asString(v); });
    coluna("Nivel2", [&d](int b, const Json& v) { d.nivel2[b] = JsonDoc::asString(v); });
    coluna("Ativo", [&d](int b, const Json& v) {
        bool a = false;
        d.ativo[b] = JsonDoc::asBoolean(v, &a) && a;
    });

    // Alarm evaluation.
    for (int b = 0; b < Bandas; ++b) {
        // A band counts only when it is active and named and has a value and both levels; a
        // document where none qualifies ends with estado 0.
        if (!d.ativo[b] || d.nome[b].isEmpty() || d.valores[b].isEmpty() || d.nivel1[b].isEmpty()
            || d.nivel2[b].isEmpty())
            continue;
        d.niveisDefinidos = true;
        d.estado = qMax(d.estado, 1);
        const double v = numero(d.valores[b]);
        // Level 2 is tested first and equality does not exceed. With levels 4.5 and 7.1, a value
        // of 5.0 gives state 2 and an entry in lista1, while 8.0 gives state 3 and an entry in
        // lista2 only.
        if (v > numero(d.nivel2[b])) {
            d.estado = qMax(d.estado, 3);
            d.lista2 += (d.lista2.isEmpty() ? QString() : QStringLiteral("; ")) + d.nivel2[b] + '(' + d.nome[b] + ')';
        } else if (v > numero(d.nivel1[b])) {
            d.estado = qMax(d.estado, 2);
            d.lista1 += (d.lista1.isEmpty() ? QString() : QStringLiteral("; ")) + d.nivel1[b] + '(' + d.nome[b] + ')';
        }
    }

    // This filter comes before the machine is registered, so documents without a value, or below
    // alarm when only alarmed machines are wanted, raise arquivosLidos but not the machine
    // statistics.
    if (d.valorPrincipal.isEmpty() || (m_opcoes.soMaquinasAlarmadas && d.estado < 2)) {
        fimDocumento();
        return;
    }

    // Machine and point: the tab folder lies in the channel folder, which lies in the machine
    // folder (for kind 0 the tab folder is the "machine").
    const QDir tab(d.pasta);
    QDir canal = tab;
    canal.cdUp();
    QDir maquina = canal;
    maquina.cdUp();
    d.ponto = canal.dirName();
    // For base/M/P/S this gives M, or M\P\S in kind 0, where each set-up thus gets its own block
    // and its own place in the statistics.
    d.maquina = caminhoRelativo(m_base, m_opcoes.tipo == 0 ? d.pasta : maquina.absolutePath());

    int indice = buscaMaquina(d.maquina);
    const bool nova = indice < 0;
    if (nova) {
        // Kinds 2 and 3 advance the line with each row they write. Kind 1 keeps it on the first
        // point row: with three points on rows 6 to 8 it is still 6, and adding 3 moves it below
        // them.
        if (m_opcoes.tipo != 2 && m_opcoes.tipo != 3)
            m_estado.linhaAtual += int(m_estado.pontos.size());
        m_estado.pontos.clear();
        indice = adicionaMaquina(d.maquina);
    }
    // Taken after adicionaMaquina, whose push_back may move the entries and would leave an earlier
    // reference dangling. The machine keeps the worst state of its documents.
    TMaquina& m = m_estado.maquinas[size_t(indice)];
    m.Alarme = quint8(qMax(int(m.Alarme), d.estado));
    recontaMaquinas();

    // The measurement file of the reported row; a missing one, or one without keys, reads as
    // a file without them.
    {
        IniFile ini(d.pasta + QLatin1Char('/') + NomeArquivoDaData(d.dataReportada) + QStringLiteral(".KORU8"));
        d.unidadeFreq = ini.ReadString(QStringLiteral("Freq_Pri"), QStringLiteral("UF"), QStringLiteral("Hz"));
        const double fp1 = numero(ini.ReadString(QStringLiteral("Freq_Pri"), QStringLiteral("FP1"), QStringLiteral("0")));
        d.freqPrincipal = FormataValor(float(fp1));
        const double ap1 = numero(ini.ReadString(QStringLiteral("Freq_Pri"), QStringLiteral("AP1"), QStringLiteral("0")));
        double rms = 0;
        // Needs an RMS above 0, which also avoids a division by zero: AP1 1.6 with RMS 3.2 gives
        // "50%". Otherwise the text stays "0".
        if (LeReal(ini.ReadString(QStringLiteral("Geral"), QStringLiteral("RMS")), rms) && rms > 0)
            d.amplitude = textoPorcento(100.0 * ap1 / rms);
    }

    // Must come before the dispatch: tipo1 finds the row of a point through its index in this
    // list. A point with several set-ups enters once.
    if (!m_estado.pontos.contains(d.ponto))
        m_estado.pontos << d.ponto;

    switch (m_opcoes.tipo) {
    case 0: tipo0(d, nova); break;
    case 1: tipo1(d, nova); break;
    case 2: tipo2(d, nova); break;
    case 3: crescimento(d); break;
    case 4: errosAlarmes(d); break;
    case 5: foraDaMedia(d); break;
    default: break;
    }
    fimDocumento();
}

// ---- Kinds 0 to 2 -------------------------------------------------------------------------

void ConstrutorRelatorio::tipo0(const Documento& d, bool nova)
{
    if (!nova)
        return;
    EstadoRelatorio& e = m_estado;
    ++e.linhaAtual;
    escreveLinhaRelatorio(d.maquina);
    // Bands 0 and 1 are shown even when inactive; the header names and the value cells use this
    // same test and so stay in line.
    const auto mostra = [&d](int b) { return b < 2 || d.ativo[b]; };
    if (m_opcoes.incluiNiveis) {
        ++e.linhaAtual;
        escreveCelula(0, e.linhaAtual, tr_("Alarmes"));
        for (int b = 0; b < Bandas; ++b)
            escreveCelula(b + 1, e.linhaAtual, d.nome[b]);
        ++e.linhaAtual;
        escreveCelula(0, e.linhaAtual, tr_("Nível") + QStringLiteral(" 1"), CorRelatorio::Marrom);
        for (int b = 0; b < Bandas; ++b)
            if (numero(d.nivel1[b]) > 0)
                escreveCelula(b + 1, e.linhaAtual, d.nivel1[b]);
        ++e.linhaAtual;
        escreveCelula(0, e.linhaAtual, tr_("Nível") + QStringLiteral(" 2"), CorRelatorio::Vermelho);
        for (int b = 0; b < Bandas; ++b)
            if (numero(d.nivel2[b]) > 0)
                escreveCelula(b + 1, e.linhaAtual, d.nivel2[b]);
        ++e.linhaAtual;
        escreveCelula(0, e.linhaAtual, tr_("Medidas"));
        for (int b = 0; b < Bandas; ++b)
            if (mostra(b))
                escreveCelula(b + 1, e.linhaAtual, d.nome[b]);
    }
    const int ultima = ColunasRelatorio(0) - 1;
    const bool grade = m_destino.alvo() == RelatorioDestino::Alvo::Grade;
    const TendenciaLida& t = *d.t;
    double niveis1[Bandas], niveis2[Bandas];
    for (int b = 0; b < Bandas; ++b) {
        niveis1[b] = numero(d.nivel1[b]);
        niveis2[b] = numero(d.nivel2[b]);
    }
    // The rows' date texts, in the user's formats of this run.
    const TFormatoDataTendencia datas;
    for (size_t i = 0; i < t.linhas(); ++i) {
        const double data = dataNoPeriodo(t, i, m_opcoes.inicio, m_opcoes.fim);
        if (data <= 0)
            continue;
        ++e.linhaAtual;
        escreveCelula(0, e.linhaAtual, datas.Texto(data));
        for (int b = 0; b < Bandas; ++b) {
            if (!mostra(b))
                continue;
            const QString v = ajusta(t.texto(i, size_t(b + 4)));
            // A level of 0 sets no limit here. Above level 2 is red, above level 1 alone is brown,
            // and equality does not exceed: with levels 4.5 and 7.1, a value of 7.1 is brown.
            const double x = numero(t.elemento(i, size_t(b + 4))), l1 = niveis1[b], l2 = niveis2[b];
            CorRelatorio cor = CorRelatorio::Preto;
            if (l2 > 0 && x > l2)
                cor = CorRelatorio::Vermelho;
            else if (l1 > 0 && x > l1)
                cor = CorRelatorio::Marrom;
            escreveCelula(b + 1, e.linhaAtual, v, cor);
        }
        if (grade)
            escreveCelula(ultima, e.linhaAtual, m_config);
    }
    m_destino.defineLinhas(e.linhaAtual + 1);
}

// A machine block of kinds 1 and 2: a blank line, the machine heading and the reported date;
// the current line is then the header's.
void ConstrutorRelatorio::cabecalhoComData(const Documento& d)
{
    EstadoRelatorio& e = m_estado;
    ++e.linhaAtual;
    escreveLinhaRelatorio(d.maquina);
    ++e.linhaAtual;
    escreveCelula(0, e.linhaAtual, DateToStr(std::floor(d.dataReportada)), CorRelatorio::Azul);
    escreveCelula(1, e.linhaAtual, QString());
    ++e.linhaAtual;
}

void ConstrutorRelatorio::tipo1(const Documento& d, bool nova)
{
    EstadoRelatorio& e = m_estado;
    const bool grade = m_destino.alvo() == RelatorioDestino::Alvo::Grade;
    if (nova) {
        cabecalhoComData(d);
        // The column order differs by target: velocity, envelope, acceleration in the grid, and
        // envelope, acceleration, velocity elsewhere. The value cells below pick their column to
        // match, so both places change together.
        if (grade) {
            escreveCelula(0, e.linhaAtual, tr_("Ponto"), CorRelatorio::Azul);
            escreveCelula(1, e.linhaAtual, QStringLiteral("mm/s (RMS)"), CorRelatorio::Azul, ImagemVelocidade);
            escreveCelula(2, e.linhaAtual, QStringLiteral("g (PP)"), CorRelatorio::Azul, ImagemEnvelope);
            escreveCelula(3, e.linhaAtual, QStringLiteral("m/s2 (Pk)"), CorRelatorio::Azul, ImagemAceleracao);
        } else {
            escreveCelula(0, e.linhaAtual, tr_("Ponto"));
            escreveCelula(1, e.linhaAtual, QStringLiteral("g (PP)"));
            escreveCelula(2, e.linhaAtual, QStringLiteral("m/s2 (Pk)"));
            escreveCelula(3, e.linhaAtual, QStringLiteral("mm/s (RMS)"));
        }
        ++e.linhaAtual;
    }
    // The documents of one point share a row, where A, E and V fill different cells. The line
    // stays on the first point row, so with the line at 6 the third point is on row 8.
    const int r = e.linhaAtual + int(e.pontos.indexOf(d.ponto));
    const bool vel = d.letra == QLatin1Char('V'), acel = d.letra == QLatin1Char('A');
    if (grade) {
        m_destino.garanteLinhas(r + 2);
        escreveCelula(0, r, d.ponto);
        // Without an evaluated band the cell has no image, which keeps "no levels set" apart from
        // "within the levels".
        int imagem = SemImagem;
        if (d.estado == 2)
            imagem = ImagemAlarme1;
        else if (d.estado == 3)
            imagem = ImagemAlarme2;
        else if (d.niveisDefinidos)
            imagem = ImagemNivelOk;
        escreveCelula(vel ? 1 : acel ? 3 : 2, r, d.valorPrincipal, CorRelatorio::Preto, imagem);
        escreveCelula(ColunasRelatorio(1) - 1, r, m_config);
    } else {
        escreveCelula(0, r, d.ponto);
        escreveCelula(vel ? 3 : acel ? 2 : 1, r, d.valorPrincipal);
    }
}

void ConstrutorRelatorio::tipo2(const Documento& d, bool nova)
{
    EstadoRelatorio& e = m_estado;
    const bool grade = m_destino.alvo() == RelatorioDestino::Alvo::Grade;
    if (nova) {
        cabecalhoComData(d);
        const int h = e.linhaAtual;
        escreveCelula(0, h, tr_("Ponto"), CorRelatorio::Azul);
        escreveCelula(1, h, tr_("Valor"), CorRelatorio::Azul);
        escreveCelula(2, h, tr_("Unidade"), CorRelatorio::Azul);
        if (m_opcoes.incluiNiveis) {
            escreveCelula(3, h, tr_("Alarme") + QStringLiteral(" 1"), CorRelatorio::Marrom);
            escreveCelula(4, h, tr_("Alarme") + QStringLiteral(" 2"), CorRelatorio::Vermelho);
        }
        escreveCelula(5, h, tr_("Freq. Princ.") + QStringLiteral(" (") + d.unidadeFreq + QLatin1Char(')'),
                      CorRelatorio::Azul);
        escreveCelula(6, h, tr_("Amplitude (%RMS)"), CorRelatorio::Azul);
    }
    // Every line lies directly below the previous one of its block, the first below the header.
    ++e.linhaAtual;
    // Each document gets its own row, so a point with three set-ups takes three rows, where kind 1
    // would fill one.
    const int r = e.linhaAtual;
    escreveCelula(0, r, d.ponto);
    escreveCelula(1, r, d.valorPrincipal);
    escreveCelula(2, r, d.unidade);
    escreveCelula(3, r, d.lista1, CorRelatorio::Marrom);
    escreveCelula(4, r, d.lista2, CorRelatorio::Vermelho);
    escreveCelula(5, r, d.freqPrincipal);
    escreveCelula(6, r, d.amplitude);
    if (grade)
        escreveCelula(ColunasRelatorio(2) - 1, r, m_config);
}

// ---- Screening kinds ------------------------------------------------------------------------

void ConstrutorRelatorio::linhaTriagem(const Documento& d, bool& cabecalho, int banda, const QString& resultado,
                                       const QString& resultado2)
{
    EstadoRelatorio& e = m_estado;
    // The heading is held back until a band has something to report. The flag belongs to the
    // caller's document, so a second trend of the same machine writes the heading again.
    if (!cabecalho) {
        escreveLinhaRelatorio(d.maquina);
        cabecalho = true;
    }
    ++e.linhasReportadas;
    ++e.linhaAtual;
    m_destino.defineLinhas(e.linhaAtual + 1);
    const int r = e.linhaAtual;
    escreveCelula(0, r, d.ponto);
    escreveCelula(1, r, d.nome[banda]);
    escreveCelula(2, r, resultado);
    // isNull, not isEmpty, marks a result that was not given: in a grid, kinds 3 and 5 have four
    // columns and need column 3 for the configuration path, while kind 4 has five.
    if (!resultado2.isNull())
        escreveCelula(3, r, resultado2);
    if (m_destino.alvo() == RelatorioDestino::Alvo::Grade)
        escreveCelula(ColunasRelatorio(m_opcoes.tipo) - 1, r, m_config);
}

// Screens each band for growth: a cubic is fitted to its values in the period, and the band is
// reported when the curve's last sample lies more than 60% above the mean of its ten samples.
void ConstrutorRelatorio::crescimento(const Documento& d)
{
    if (!d.dados)
        return;
    const TendenciaLida& t = *d.t;
    // Origin: the first row with a date; the history needs four rows from there.
    size_t origem = t.linhas();
    double t0 = 0;
    for (size_t i = 0; i < t.linhas(); ++i) {
        const QString texto = ajusta(t.texto(i, 0));
        if (texto.isEmpty() || texto == QLatin1String("0"))
            continue;
        t0 = dataDaLinha(t, i);
        if (t0 > 0) {
            origem = i;
            break;
        }
    }
    // The origin is sought in the whole trend, so these four rows are a separate condition from
    // the five needed inside the period.
    if (origem >= t.linhas() || t.linhas() - origem < 4)
        return;

    // Each band is fitted on its rows inside the period (full date and time).
    std::vector<double> datas;
    std::vector<size_t> linhas;
    for (size_t i = 0; i < t.linhas(); ++i) {
        const double x = dataDaLinha(t, i);
        // The time counts here: with fim 45010 a row at 45010.6 is left out, though dataNoPeriodo
        // would accept it.
        if (x <= 0 || x < m_opcoes.inicio - 1 || x > m_opcoes.fim)
            continue;
        datas.push_back(x);
        linhas.push_back(i);
    }
    const int n = int(datas.size());
    if (n < 5)
        return;
    TVetorReal X(size_t(n), 0.0), Y(size_t(n), 0.0), B;
    TMatrizReal V;
    // Days since the origin keep the powers of the cubic small: 45372 with an origin of 45362 is
    // fitted as 10.
    for (int k = 0; k < n; ++k)
        X[size_t(k)] = datas[size_t(k)] - t0;
    bool cabecalho = false;
    for (int b = 0; b < Bandas; ++b) {
        if (b >= 2 && !d.ativo[b])
            continue;
        for (int k = 0; k < n; ++k)
            Y[size_t(k)] = numero(t.elemento(linhas[size_t(k)], size_t(b + 4)));
        // Reset for each band so that the previous band's coefficients do not carry over.
        // ErroAjuste is read straight after the fit it belongs to.
        B.assign(4, 0.0);
        AjustePolinomial(X, Y, 0, n - 1, 3, B, V);
        if (ErroAjuste() != ErroAjusteOk || (B[0] == 0 && B[1] == 0 && B[2] == 0))
            continue;
        // Ten samples from the first filled point on.
        const float passo = float((X[size_t(n - 1)] - X[0]) / 10.0);
        float soma = 0, y = 0;
        std::vector<double> curva;
        for (int i = 0; i < 10; ++i) {
            y = float(AvaliaPolinomio(B, 3, X[0] + double(i) * double(passo)));
            soma += y;
            curva.push_back(y);
        }
        if (curvaCrescimento)
            curvaCrescimento(curva);
        if (soma == 0)
            continue;
        const float media = soma / 10.0f;
        // A curve ending at 3.5 with a mean of 2 gives 1.75, above 1.6, and is reported as "+75%".
        // A sum of 0 was passed over above because it would divide by zero.
        const float razao = y / media;
        if (razao > 1.6f)
            linhaTriagem(d, cabecalho, b, QLatin1Char('+') + textoPorcento((double(razao) - 1.0) * 100.0));
    }
}

void ConstrutorRelatorio::errosAlarmes(const Documento& d)
{
    bool cabecalho = false;
    for (int b = 0; b < Bandas; ++b) {
        // Inactive bands are checked too, and one level above 200 is enough to print both. A
        // missing or unreadable level counts as 0 and does not trigger.
        if (numero(d.nivel1[b]) > 200 || numero(d.nivel2[b]) > 200)
            linhaTriagem(d, cabecalho, b, tr_("Alarme") + QStringLiteral(" 1 = ") + d.nivel1[b],
                         tr_("Alarme") + QStringLiteral(" 2 = ") + d.nivel2[b]);
    }
}

// Reports the bands whose highest value exceeds five times their mean, with the date text of the
// row that holds it. The whole trend is used, not just the period.
void ConstrutorRelatorio::foraDaMedia(const Documento& d)
{
    if (!d.dados)
        return;
    const TendenciaLida& t = *d.t;
    bool cabecalho = false;
    for (int b = 0; b < Bandas; ++b) {
        double soma = 0, maximo = 0;
        int conta = 0;
        size_t linhaMaximo = t.linhas();
        for (size_t i = 0; i < t.linhas(); ++i) {
            if (t.ehLista(i) && t.tamanho(i) > size_t(b + 4)) {
                const double v = numero(t.elemento(i, size_t(b + 4)));
                soma += v;
                if (v > maximo) {
                    maximo = v;
                    linhaMaximo = i;
                }
            }
            // Rows without this band count too and lower the mean as if they held 0.
            ++conta;
        }
        const QString data = linhaMaximo < t.linhas() ? t.texto(linhaMaximo, 0) : QString();
        if (soma == 0 || conta == 0)
            continue;
        const double media = soma / conta;
        // Eleven rows at 1 and one at 10 give a mean of 21 / 12 = 1.75 and a ratio of 5.7, which
        // is reported. Without negative values, five rows or fewer cannot pass 5.
        if (maximo / media > 5)
            linhaTriagem(d, cabecalho, b, data);
    }
}

// ---- Recordings ---------------------------------------------------------------------------

namespace {

// The configuration of a recording's channel folder: "<machine>/<folder>.CFG9" when it exists,
// else the one a trend document of the folder's set-ups names, else the machine folder's
// configuration whose "Canais" holds the folder's name. Empty when none.
QString configDaGravacao(const QString& base, const QDir& canal)
{
    QDir maquina = canal;
    maquina.cdUp();
    const QString ponto = canal.dirName();
    const QString direta = maquina.absoluteFilePath(ponto + QStringLiteral(".CFG9"));
    if (QFileInfo(direta).isFile())
        return direta;
    // Set-up folders are tried in name order, and the first trend naming an existing configuration
    // wins.
    for (const QFileInfo& setup : canal.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        const QString hst = setup.absoluteFilePath() + QLatin1Char('/') + setup.fileName() + QStringLiteral(".HST9");
        const QString nomeada = ConfigNomeadaNaTendencia(base, hst);
        if (!nomeada.isEmpty() && QFileInfo(nomeada).isFile())
            return nomeada;
    }
    for (const QFileInfo& cfg : maquina.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        if (!TemExtensao(cfg.fileName(), QStringLiteral(".CFG9")))
            continue;
        JsonDoc doc;
        if (!doc.load(cfg.absoluteFilePath()))
            continue;
        const Json* canais = membro(doc.root(), "Canais");
        if (!canais || !canais->is_array())
            continue;
        for (const Json& c : *canais) {
            const Json* nome = membro(c, "Nome");
            if (nome && JsonDoc::asString(*nome) == ponto)
                return cfg.absoluteFilePath();
        }
    }
    return {};
}

} // namespace

// Adds one recording: its machine is registered on first sight, and in a grid the file gives one
// row with the date from its name and the configuration found for its channel. A name that is no
// measurement date is left uncounted.
void ConstrutorRelatorio::audio(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (info.suffix().toUpper() != QLatin1String("MP3") || !info.isFile())
        return;
    double dia = 0;
    if (!DataDoNomeMedida(info.completeBaseName(), &dia))
        return;
    const QDir canal(info.absolutePath());
    QDir maquina = canal;
    maquina.cdUp();
    const QString nomeMaquina = caminhoRelativo(m_base, maquina.absolutePath());
    const QString config = configDaGravacao(m_base, canal);
    const QString relConfig = config.isEmpty() ? QString() : caminhoRelativo(m_base, config);
    EstadoRelatorio& e = m_estado;
    if (buscaMaquina(nomeMaquina) < 0) {
        e.linhaAtual += int(e.pontos.size());
        e.pontos.clear();
        // Nothing is evaluated for a recording, so its machine stays at Alarme 0 and is counted as
        // undefined.
        adicionaMaquina(nomeMaquina);
        recontaMaquinas();
        if (m_destino.alvo() == RelatorioDestino::Alvo::Grade) {
            ++e.linhaAtual;
            escreveLinhaRelatorio(nomeMaquina);
        }
    }
    // Other targets get no cells for this kind, only the counts and the end-of-document calls.
    if (m_destino.alvo() == RelatorioDestino::Alvo::Grade) {
        ++e.linhaAtual;
        escreveCelula(0, e.linhaAtual, DateTimeToStr(dia));
        escreveCelula(ColunasRelatorio(6) - 1, e.linhaAtual, relConfig);
    }
    fimDocumento();
}

} // namespace koru
