// The trend document of a signal frame (".HST9") and its two tables: the append of a saved
// measurement, the rewrite from the tables, the emptying with a numbered backup and the reader.
//
// The tables are the working copy. Each trend row keeps its date as a day number and the values
// of all fifteen bands as the document holds them, also where the row shows an empty cell for a
// band that is off; the rewrite writes those back, and dates always as day numbers.
#include "frame/FrameSinal.h"

#include "core/FastCopy.h"
#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "frame/ICanal.h"
#include "frame/LeituraTendencia.h"
#include "frame/IPrincipal.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/SemEspera.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace koru {

namespace {

// Dates of two rows of one measurement: written from one number, read back within a millisecond.
bool mesmaData(double a, double b) { return std::fabs(a - b) < 1e-8; }

Json texto(const QString& s) { return jsonTexto(s); }

// Elements of a whole "Data" row (date, inclusion, RPM, temperature, 15 bands) and "Bode" row
// (date, RPM, 5 harmonics).
constexpr int ElementosLinhaDados = 4 + NumeroBandas;
constexpr int ElementosLinhaBode = 2 + NumeroBode;

void avisoIlegivel(const QString& erro)
{
    My_Message(tr_("O histórico não pôde ser lido e não foi sobrescrito") + QLatin1Char('\n') + erro);
}

// An unreadable trend document is renamed beside itself, and the user told where it went. False
// when it could not be renamed: then nothing may be written under its name.
bool separaIlegivel(const QString& nome, const QString& erro)
{
    const QString separado = SeparaTendenciaIlegivel(nome, agoraNumero());
    if (separado.isEmpty()) {
        avisoIlegivel(erro);
        return false;
    }
    My_Message(tr_("O histórico não pôde ser lido; foi guardado como") + QLatin1Char(' ')
               + QDir::toNativeSeparators(separado) + QLatin1Char('\n') + erro);
    return true;
}

// Appends the rows of a measurement to the trend document, creating its folder and the document
// when missing. An unreadable document is set aside first, never written over. False, said,
// when the document could not be written.
bool anexaAoDocumento(const QString& nome, const QString& pasta, const TDados& dados)
{
    if (nome.isEmpty() || !QDir().mkpath(pasta)) {
        AvisoFalhaGravacao(nome, QString());
        return false;
    }
    JsonDoc doc;
    QString erro;
    if (CarregaTendencia(nome, doc, &erro) == TEstadoTendencia::Ilegivel && !separaIlegivel(nome, erro))
        return false;
    const Json data = texto(FloatToStr(dados.DataHora));
    Json linha = Json::array({data, true, texto(FormataValor(dados.RPM)), texto(FormataValor(dados.Temperatura))});
    for (float v : dados.Bandas)
        linha.push_back(texto(FormataValor(v)));
    Json bode = Json::array({data, texto(FormataValor(dados.RPM))});
    for (float v : dados.Bode)
        bode.push_back(texto(FormataValor(v)));
    doc.put(QStringLiteral("Data[]"), std::move(linha));
    doc.put(QStringLiteral("Bode[]"), std::move(bode));
    if (doc.save(nome, &erro))
        return true;
    AvisoFalhaGravacao(nome, erro);
    return false;
}

// One buffer for every trend document written or compared: a long history needs megabytes,
// which fresh memory would have the system clear page by page at each save.
QByteArray& bufferDocumento()
{
    thread_local QByteArray bytes;
    return bytes;
}

// The file holds these bytes and no other: compared a piece at a time, without reading it whole.
bool arquivoTem(const QString& nome, QByteArrayView bytes)
{
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || f.size() != bytes.size())
        return false;
    thread_local QByteArray pedaco;
    pedaco.resize(1 << 16);
    qsizetype lidos = 0;
    while (lidos < bytes.size()) {
        const qint64 n = f.read(pedaco.data(), std::min<qsizetype>(pedaco.size(), bytes.size() - lidos));
        if (n <= 0 || std::memcmp(pedaco.constData(), bytes.data() + lidos, size_t(n)) != 0)
            return false;
        lidos += qsizetype(n);
    }
    char mais = 0;
    return f.read(&mais, 1) == 0;
}

} // namespace

QString TFrameSinal::NomeBandaMostrado(int banda) const
{
    const QString nome = Alarme.Nome[size_t(banda)].toString();
    // The overall bands carry the program's own names.
    return banda < 3 ? tr_(nome) : nome;
}

void TFrameSinal::EscreveCabecalhosTendencia()
{
    TGrade& t = TabTendencia;
    t.SetCells(0, 4, tr_("Alarmes"));
    t.SetCells(1, 3, tr_("Ativo"));
    t.SetCells(0, 3, tr_("Bandas"));
    t.SetCells(2, 3, QStringLiteral("RPM"));
    t.SetCells(3, 3, QStringLiteral("ºC"));
    t.SetCells(0, 5, tr_("Nível") + QStringLiteral(" 1"));
    t.SetIcone(0, 5, IconeNivel1);
    t.SetCells(0, 6, tr_("Nível") + QStringLiteral(" 2"));
    t.SetIcone(0, 6, IconeNivel2);
    t.SetCells(2, 10, QStringLiteral("RPM"));
    t.SetCells(3, 10, QStringLiteral("ºC"));
    t.SetCells(0, 7, tr_("Freq. Inf"));
    t.SetCells(0, 8, tr_("Freq. Sup"));
    t.SetCells(0, 10, tr_("Data Hora"));
    t.SetCells(1, 10, tr_("Ativo"));
    t.SetCells(2, 1, tr_("Unidade") + QStringLiteral(": "));
    t.SetCells(1, 1, tr_("Norma") + QStringLiteral(": "));
    t.SetCells(4, 1, tr_("N. ") + tr_("Pontos"));
    t.SetCells(3, 1, tr_("Freq. Max") + QStringLiteral(": "));
    t.SetCells(0, 2, tr_("Canal") + QLatin1Char(' ') + QString::number(m_canal->NrCanal()));
    for (int b = 0; b < NumeroBandas; ++b)
        t.SetCells(4 + b, LinhaNome, NomeBandaMostrado(b));
    // The overall bands' names above the data rows, where shown.
    for (int b = 0; b < 3; ++b)
        if (!t.Cells(4 + b, LinhaNome2).isEmpty())
            t.SetCells(4 + b, LinhaNome2, NomeBandaMostrado(b));
    TabBode.SetCells(0, 0, tr_("Data Hora"));
    TabBode.SetCells(2, 0, QStringLiteral("RPM"));
    for (int i = 0; i < NumeroBode; ++i)
        TabBode.SetCells(3 + i, 0, QString::number(i + 1) + QLatin1Char('n'));
}

double TFrameSinal::Get_Data_Tend(int linha) const { return DataLinhaTendencia(TabTendencia, linha); }

void TFrameSinal::PosicionaBarrasTendencia(int linha)
{
    GaranteHistorico();
    const int n = LinhasDadosTendencia();
    const int max = std::max(n, 1);
    for (TBarra* b : {&ScrollBarTendencia, &ScrollBarExtraIni, &ScrollBarExtraFim}) {
        b->Min = 1;
        b->Max = max;
        b->Position = std::clamp(b->Position, 1, max);
    }
    ScrollBarTendencia.Position = std::clamp(max - (linha - LinhaDadosTendencia), 1, max);
    StatusPaneTendencia = n == 0 ? QStringLiteral("0/0")
                                 : QString::number(ScrollBarTendencia.Position) + QLatin1Char('/')
                                       + QString::number(max);
}

TEstadoTendencia TFrameSinal::MembrosTendencia(Json& membros, QString& erro)
{
    if (m_tendenciaRetida.Atual(NomeHistorico)) {
        membros = m_tendenciaRetida.Membros();
        return TEstadoTendencia::Lido;
    }
    m_tendenciaRetida.Esquece();
    const TIdentidadeArquivo id = TIdentidadeArquivo::De(NomeHistorico);
    JsonDoc doc;
    const TEstadoTendencia estado = CarregaTendencia(NomeHistorico, doc, &erro);
    if (estado == TEstadoTendencia::Lido)
        m_tendenciaRetida.Retem(NomeHistorico, doc.root(), id);
    membros = m_tendenciaRetida.Membros();
    if (estado != TEstadoTendencia::Lido)
        membros = Json::object();
    return estado;
}

bool TFrameSinal::GravaTendencia(Json membros, bool bandas)
{
    JsonDoc doc(std::move(membros));
    // Rows put into a document without them go after its other members.
    for (const char* chave : {"Data", "Bode"})
        if (!doc.root().contains(chave))
            doc.root()[chave] = Json();
    if (bandas)
        PoeBandas(doc, Alarme);
    QByteArray& bytes = bufferDocumento();
    EscreveTendencia(bytes, doc.root(), TabTendencia, TabBode);
    QString erro;
    if (!salvaAtomico(NomeHistorico, bytes, &erro)) {
        m_tendenciaRetida.Esquece();
        AvisoFalhaGravacao(NomeHistorico, erro);
        return false;
    }
    m_tendenciaRetida.RetemEscrito(NomeHistorico, std::move(doc.root()), TabTendencia, TabBode);
    return true;
}

bool TFrameSinal::TabelasEmDiaComOHistorico()
{
    if (m_tendenciaRetida.EmDiaComAsTabelas(NomeHistorico, TabTendencia, TabBode))
        return true;
    if (!m_tendenciaRetida.Atual(NomeHistorico))
        return false;
    // The document was read, not written from these tables: its rows are theirs when writing
    // the tables gives the file's bytes. Asked once; a document that differs is let go.
    QByteArray& bytes = bufferDocumento();
    EscreveTendencia(bytes, m_tendenciaRetida.Membros(), TabTendencia, TabBode);
    if (arquivoTem(NomeHistorico, bytes)) {
        m_tendenciaRetida.ConfirmaTabelas(TabTendencia, TabBode);
        return true;
    }
    m_tendenciaRetida.Esquece();
    return false;
}

bool TFrameSinal::AnexaReescrevendo()
{
    if (NomeHistorico.isEmpty() || !QDir().mkpath(DiretorioDeDados)) {
        AvisoFalhaGravacao(NomeHistorico, QString());
        return false;
    }
    Json membros;
    QString erro;
    if (MembrosTendencia(membros, erro) == TEstadoTendencia::Ilegivel && !separaIlegivel(NomeHistorico, erro))
        return false;
    return GravaTendencia(std::move(membros), true);
}

bool TFrameSinal::SalvaLinhaHistorico()
{
    GaranteHistorico();
    // A document whose rows are the tables' takes the new row with them, written from the
    // tables; else the row is appended to the document as it stands.
    const bool emDia = !m_reescreveAoAnexar && TabelasEmDiaComOHistorico();

    // The tables: the new measurement becomes trend row 11 and Bode row 2.
    const int r = LinhaDadosTendencia, rb = LinhaDadosBode;
    TabTendencia.InsereLinha(r);
    TabBode.InsereLinha(rb);
    const QString data = TextoDataTendencia(Dados.DataHora);
    TabTendencia.SetCells(0, r, data);
    TabTendencia.SetData(r, Dados.DataHora);
    TabTendencia.SetMarcado(1, r, true);
    TabTendencia.SetCells(2, r, FormataValor(Dados.RPM));
    TabTendencia.SetCells(3, r, FormataValor(Dados.Temperatura));
    TabTendencia.SetCells(4, r, FormataValor(Dados.Bandas[0]));
    TabTendencia.SetCells(5, r, FormataValor(Dados.Bandas[1]));
    for (int j = 0; j < NumeroBandas; ++j) {
        const size_t k = size_t(j);
        const float v = Dados.Bandas[k];
        TabTendencia.SetGuardado(r, j, FormataValor(v));
        if (!Alarme.Ativo[k] || Alarme.Nivel1[k] == 0 || Alarme.Nivel2[k] == 0 || v == 0)
            continue;
        TabTendencia.SetCells(4 + j, r, FormataValor(v));
        TabTendencia.SetIcone(4 + j, r, v > Alarme.Nivel2[k] ? IconeNivel2 : v > Alarme.Nivel1[k] ? IconeNivel1 : -1);
    }
    TabBode.SetCells(0, rb, data);
    TabBode.SetData(rb, Dados.DataHora);
    TabBode.SetCells(2, rb, FormataValor(Dados.RPM));
    for (int h = 0; h < NumeroBode; ++h)
        TabBode.SetCells(3 + h, rb, FormataValor(Dados.Bode[size_t(h)]));
    PosicionaBarrasTendencia(r);

    bool ok = false;
    if (m_reescreveAoAnexar) {
        ok = AnexaReescrevendo();
    } else if (emDia) {
        ok = GravaTendencia(m_tendenciaRetida.Membros(), false);
    } else {
        ok = anexaAoDocumento(NomeHistorico, DiretorioDeDados, Dados);
        m_tendenciaRetida.Esquece();
    }
    TabTendencia.Row = r;
    TabBode.Row = rb;
    ScrollBarTendenciaChange();
    ComboBoxTendenciaChange();
    // A row the document could not take stays in the table, to be written by the next rewrite,
    // which may then create the document.
    TabelaDesatualizada = !ok;
    if (!ok) {
        BtnSalvaTendencia.Enabled = true;
        m_anexoPendente = true;
    }
    BtnAutoTendClick();
    return ok;
}

bool TFrameSinal::BtnSalvaTendenciaClick()
{
    GaranteHistorico();
    if (NomeHistorico.isEmpty())
        return false;  // a set-up without a folder keeps no history
    Json membros;
    QString erro;
    switch (MembrosTendencia(membros, erro)) {
    case TEstadoTendencia::Ausente:
        // Only rows whose append failed make a new document; history that was deleted stays
        // deleted.
        if (!m_anexoPendente) {
            My_Message(tr_("O histórico não existe mais") + QLatin1Char('\n') + QDir::toNativeSeparators(NomeHistorico));
            return false;
        }
        if (!QDir().mkpath(DiretorioDeDados)) {
            AvisoFalhaGravacao(NomeHistorico, QString());
            return false;
        }
        membros = Json::object();
        membros["NomeConfig"] = texto(caminhoRelativo(m_principal->DiretorioBase(), m_principal->NomeConfig()));
        break;
    case TEstadoTendencia::Ilegivel:
        avisoIlegivel(erro);
        return false;
    case TEstadoTendencia::Lido:
        break;
    }
    if (!GravaTendencia(std::move(membros), true))
        return false;
    BtnSalvaTendencia.Enabled = false;
    TabelaDesatualizada = false;
    m_anexoPendente = false;
    return true;
}

bool TFrameSinal::SalvaSinalETendencia()
{
    GaranteHistorico();
    m_reescreveAoAnexar = true;
    bool salvo = false;
    try {
        salvo = ButtonSalvarSinalClick();
    } catch (...) {
        m_reescreveAoAnexar = false;
        throw;
    }
    m_reescreveAoAnexar = false;
    if (!salvo)
        return false;
    // The append wrote the document from the tables; unless something changed them since,
    // a rewrite would write the same bytes again.
    if (!m_tendenciaRetida.EmDiaComAsTabelas(NomeHistorico, TabTendencia, TabBode))
        return BtnSalvaTendenciaClick();
    BtnSalvaTendencia.Enabled = false;
    TabelaDesatualizada = false;
    m_anexoPendente = false;
    return true;
}

bool TFrameSinal::BtnLimpaHistoricoClick()
{
    GaranteHistorico();
    JsonDoc doc;
    QString erro;
    switch (CarregaTendencia(NomeHistorico, doc, &erro)) {
    case TEstadoTendencia::Ausente:
        break;
    case TEstadoTendencia::Ilegivel:
        // Set aside, it keeps every row it had: no backup is needed.
        if (!separaIlegivel(NomeHistorico, erro))
            return false;
        break;
    case TEstadoTendencia::Lido: {
        if (!FastCopyFile(NomeHistorico, NomeBackupTendencia(NomeHistorico))) {
            My_Message(tr_("Não foi possivel fazer o Backup do histórico"));
            return false;
        }
        for (const char* chave : {"Data", "Bode"})
            if (doc.root().contains(chave))
                doc.root()[chave] = Json::array();
        m_tendenciaRetida.Esquece();
        if (!doc.save(NomeHistorico, &erro)) {
            AvisoFalhaGravacao(NomeHistorico, erro);
            return false;
        }
        break;
    }
    }
    TabTendencia.SetRowCount(LinhaDadosTendencia);
    TabTendencia.SetRowCount(LinhaDadosTendencia + 1);
    TabBode.SetRowCount(LinhaDadosBode);
    TabBode.SetRowCount(LinhaDadosBode + 1);
    PosicionaBarrasTendencia(LinhaDadosTendencia);
    TabelaDesatualizada = false;
    m_anexoPendente = false;
    return true;
}

void TFrameSinal::AbreHistorico()
{
    DescartaHistoricoPendente();
    const TIdentidadeArquivo id = TIdentidadeArquivo::De(NomeHistorico);
    // The rows' room is kept from one document to the next; the texts go with the tables.
    thread_local TTendenciaLida lida;
    LeTendencia(NomeHistorico, lida);
    if (lida.Estado != TEstadoTendencia::Lido) {
        // The message's own loop may read other documents meanwhile: nothing read is kept
        // across it.
        const QString erro = lida.Estado == TEstadoTendencia::Ilegivel ? lida.Erro : QString();
        const bool ilegivel = lida.Estado == TEstadoTendencia::Ilegivel;
        lida = TTendenciaLida();
        if (ilegivel)
            My_Message(tr_("O histórico não pôde ser lido") + QLatin1Char('\n') + erro);
        m_tendenciaRetida.Esquece();
        TTendenciaLida nada;
        PoeHistorico(nada);
        return;
    }
    m_tendenciaRetida.RetemMembros(NomeHistorico, std::move(lida.Membros), id);
    PoeHistorico(lida);
    lida.Membros = Json::object();
    lida.Valores.clear();
    lida.Campos.clear();
}

void TFrameSinal::PoeHistorico(TTendenciaLida& lida)
{
    const std::vector<TLinhaLida>& dados = lida.Dados;
    const std::vector<TLinhaLida>& bode = lida.Bode;
    const int n = int(dados.size());

    TabTendencia.IniciaCarga();
    TabBode.IniciaCarga();
    TabTendencia.SetRowCount(LinhaDadosTendencia);
    TabTendencia.SetRowCount(LinhaDadosTendencia + n + 1);
    TabBode.SetRowCount(LinhaDadosBode);
    TabBode.SetRowCount(LinhaDadosBode + n + 1);
    PosicionaBarrasTendencia(LinhaDadosTendencia);

    // Oldest first in the lists, newest first in the tables; each Bode row goes with the trend
    // row of its date (the first of that date not yet taken). The cells of a value share one
    // text, made in each table when first shown (a cell and the text kept for its band are one);
    // so do the two rows of a date.
    constexpr uint32_t Nenhum = ~0u;
    std::vector<uint32_t> naTendencia(lida.Valores.size(), Nenhum), noBode(lida.Valores.size(), Nenhum);
    std::vector<float> numeros(lida.Valores.size(), std::nanf(""));
    // The number a cell of that value shows (Numero), worked out once.
    const auto numero = [&](uint32_t v) {
        float& n = numeros[v];
        if (std::isnan(n)) {
            const TCampoLido& c = lida.Valores[v];
            double x = c.Numero;
            if (std::isnan(x))
                x = c.Texto.isEmpty() ? 0.0 : LeReal(c.Texto, x) ? x : 0.0;
            lida.Valores[v].Numero = x;
            n = float(x);
        }
        return n;
    };
    const auto texto = [&](TGrade& t, std::vector<uint32_t>& textos, uint32_t v) {
        uint32_t& h = textos[v];
        if (h == Nenhum) {
            numero(v);
            h = t.TextoDaCarga(lida.Valores[v].Texto, lida.Valores[v].Numero);
        }
        return h;
    };
    // The alarm icons of the bands (as SetMark puts them), from the levels the header shows.
    const TNiveisMarca niveis = NiveisMarca();
    // Rows whose bytes in the document are those the writer would write of them keep those bytes
    // as they are (no copy): the first save after the reading writes them without making them.
    const auto comBytes = [](const std::vector<TLinhaLida>& linhas) {
        return std::any_of(linhas.begin(), linhas.end(), [](const TLinhaLida& l) { return l.Tamanho > 0; });
    };
    const bool bytesTendencia = comBytes(dados), bytesBode = comBytes(bode);
    if (bytesTendencia)
        TabTendencia.CarregaEscritos(lida.Bytes);
    if (bytesBode)
        TabBode.CarregaEscritos(lida.Bytes);
    const quint32 chave = ChaveEscritoTendencia();
    const TFormatoDataTendencia formato;
    size_t proximoBode = 0;
    uint32_t celulas[ColunasTendencia];
    for (int k = 0; k < n; ++k) {
        const TLinhaLida& l = dados[size_t(k)];
        const int r = LinhaDadosTendencia + n - 1 - k;
        const int rb = LinhaDadosBode + n - 1 - k;
        const QString data = formato.Texto(l.Data);
        // The values of the bands are kept as read: those of the band cells, which show them.
        TabTendencia.CarregaLinha(r, l.Data, l.Elementos < ElementosLinhaDados ? l.Elementos : -1, 4);
        celulas[0] = TabTendencia.TextoDaCarga(data, std::nan(""));
        TabTendencia.CarregaCelulas(r, 0, celulas, 1);
        TabTendencia.SetMarcado(1, r, l.Incluida);
        const int campos = std::min(l.Campos, ColunasTendencia - 1) - 1;  // from column 2 on
        for (int c = 0; c < campos; ++c)
            celulas[c] = texto(TabTendencia, naTendencia, lida.Valor(l, c + 1));
        TabTendencia.CarregaCelulas(r, 2, celulas, campos);
        for (int j = 0; j + 2 < campos; ++j) {
            if (!niveis.ativa[size_t(j)])
                continue;
            if (const int icone = niveis.Icone(j, numero(lida.Valor(l, j + 3))); icone >= 0)
                TabTendencia.SetIcone(4 + j, r, icone);
        }
        if (l.Tamanho > 0)
            TabTendencia.CarregaEscrito(r, chave, l.Inicio, l.Tamanho);

        while (proximoBode < bode.size() && bode[proximoBode].Data < l.Data && !mesmaData(bode[proximoBode].Data, l.Data))
            ++proximoBode;
        const TLinhaLida* linhaBode = nullptr;
        if (proximoBode < bode.size() && mesmaData(bode[proximoBode].Data, l.Data)) {
            const TLinhaLida& b = bode[proximoBode];
            linhaBode = &b;
            TabBode.CarregaLinha(rb, l.Data, b.Elementos < ElementosLinhaBode ? b.Elementos : -1);
            const int camposBode = std::min(b.Campos, ColunasBode - 2);
            for (int c = 0; c < camposBode; ++c)
                celulas[c] = texto(TabBode, noBode, lida.Valor(b, c));
            TabBode.CarregaCelulas(rb, 2, celulas, camposBode);
            ++proximoBode;
        } else {
            // No Bode row of that date: it is written back with its date alone.
            TabBode.CarregaLinha(rb, l.Data, 1);
        }
        celulas[0] = TabBode.TextoDaCarga(data, std::nan(""));
        TabBode.CarregaCelulas(rb, 0, celulas, 1);
        if (linhaBode && linhaBode->Tamanho > 0)
            TabBode.CarregaEscrito(rb, ChaveEscritoBode, linhaBode->Inicio, linhaBode->Tamanho);
    }
    // Tables read afresh show no row yet: the first click on a row shows its measurement.
    TabTendencia.Row = TabTendencia.Col = 0;
    TabBode.Row = TabBode.Col = 0;
    TabTendencia.FimCarga();
    TabBode.FimCarga();
    NomeHistoricoLido = NomeHistorico;
    SetupHabilitado = n == 0;
    if (n > 0)
        ComboBoxTendenciaChange();
    BtnSalvaTendencia.Enabled = false;
    TabelaDesatualizada = false;
    m_anexoPendente = false;
}

bool TFrameSinal::RemoveBandaDoHistorico(int banda)
{
    GaranteHistorico();
    if (banda < 0 || banda >= NumeroBandas)
        return false;
    const int c = 4 + banda;
    const int ultima = TabTendencia.RowCount() - 2;
    TabTendencia.RemoveCelulasDaColuna(c, LinhaDadosTendencia, ultima);
    for (int r = LinhaDadosTendencia; r <= ultima; ++r) {
        if (TabTendencia.TemGuardados(r)) {
            for (int j = banda; j + 1 < NumeroBandas; ++j)
                TabTendencia.SetGuardado(r, j, TabTendencia.Guardado(r, j + 1));
            TabTendencia.SetGuardado(r, NumeroBandas - 1, QString());
        }
        // A short row loses the element of the band, when it had one.
        if (const int n = TabTendencia.Elementos(r); n > c)
            TabTendencia.SetElementos(r, n - 1);
    }
    SetMark(LinhaDadosTendencia, ultima);
    if (BtnSalvaTendenciaClick())
        return true;
    TabelaDesatualizada = true;
    BtnSalvaTendencia.Enabled = true;
    return false;
}

void TFrameSinal::RemoveLinhaTendencia(int linha)
{
    GaranteHistorico();
    if (linha < LinhaDadosTendencia || linha >= TabTendencia.RowCount() - 1)
        return;
    // The trend row and its Bode row go together, so the two tables stay paired.
    TabTendencia.RemoveLinha(linha);
    TabBode.RemoveLinha(linha - (LinhaDadosTendencia - LinhaDadosBode));
    TabTendencia.Row = std::max(linha - 1, LinhaDadosTendencia);
    TabBode.Row = TabTendencia.Row - (LinhaDadosTendencia - LinhaDadosBode);
    PosicionaBarrasTendencia(TabTendencia.Row);
}

void TFrameSinal::AdiaHistorico()
{
    DescartaHistoricoPendente();
    m_tendenciaRetida.Esquece();
    NomeHistoricoLido = NomeHistorico;
    BtnSalvaTendencia.Enabled = false;
    TabelaDesatualizada = false;
    m_anexoPendente = false;
    TabTendencia.Row = TabTendencia.Col = 0;
    TabBode.Row = TabBode.Col = 0;
    m_historicoPendente = true;
    // Either table read or changed reads both.
    const auto carga = [this] { GaranteHistorico(); };
    TabTendencia.SetCargaPendente(carga);
    TabBode.SetCargaPendente(carga);
}

void TFrameSinal::DescartaHistoricoPendente()
{
    m_historicoPendente = false;
    TabTendencia.SetCargaPendente(nullptr);
    TabBode.SetCargaPendente(nullptr);
}

void TFrameSinal::leHistoricoPendente()
{
    DescartaHistoricoPendente();
    // Whoever needs the tab now may be in the middle of something (a save of every tab, an
    // acquisition): a warning that would hold it until its OK is shown without waiting. A
    // service that records warnings (a scheduled run's, a request's) keeps them as it does.
    std::optional<SemEspera> semEspera;
    if (messages().warningWaits())
        semEspera.emplace();
    AbreHistorico();
    SetupHabilitado = SetupHabilitado && m_leituraHabilitada;
    BtnAutoTendClick();
}

void TFrameSinal::LiberaSetup(bool leituraHabilitada)
{
    m_leituraHabilitada = leituraHabilitada;
    if (!m_historicoPendente)
        SetupHabilitado = leituraHabilitada && TabTendencia.RowCount() <= LinhaDadosTendencia + 1;
}

} // namespace koru
