// The frame object of the configuration document: one element of a channel object's "Abas"
// holds the set-up of one tab, its trend options, its automatic bands, its 15 alarm bands and
// its frequency marks. Writing it also copies the band set and the configuration's name into
// the set-up's trend document.
//
// Members (real numbers are texts with the user's decimals, read with either separator):
//   "Norma", "Unidade", "Filtro", "FreqMax", "NroPontos", "Medias", "Historico" (written only),
//   the trend options "Pilha", "FazerPilha", "ApagaEspectro", "EliminaEspectro",
//   "ApagaEspectroMesDia", "EliminaLinhas", "ApagaLinha", "ApagaLinhaMesDia",
//   "CPB" {"NrBandas_CPB", "Freq", "Val", "Ala1", "Ala2"},
//   "Bandas" {"Nome", "Ativo", "Rele", "FreqInf", "FreqSup", "Nivel1", "Nivel2", "ExclInf",
//             "ExclSup", "ExclAtivo"} with 15 entries each,
//   "Marcas" {"Coment", "Posicao", "Check"} with one entry per mark and the empty spare.
#include "frame/FrameSinal.h"

#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/AtomicSave.h"
#include "platform/JsonDoc.h"
#include "platform/Messages.h"
#include "platform/PastaOculta.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace koru {

namespace {

// The usable forms of a value; none when it has no such form.
std::optional<QString> comoTexto(const Json& v)
{
    QString s;
    return JsonDoc::asText(v, &s) ? std::optional<QString>(s) : std::nullopt;
}

std::optional<bool> comoBooleano(const Json& v)
{
    bool b = false;
    return JsonDoc::asBoolean(v, &b) ? std::optional<bool>(b) : std::nullopt;
}

std::optional<int32_t> comoInteiro(const Json& v)
{
    qint64 n = 0;
    if (!JsonDoc::asInteger(v, &n) || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(n);
}

// A text number: a text that is no number (or does not fit a single) is 0.
float comoReal(const Json& v)
{
    double d = 0;
    if (!JsonDoc::asReal(v, &d) || !CabeEmSingle(d))
        return 0.0f;
    return float(d);
}

// The members of a frame object as the reader takes them: each one tested before it is read,
// counts and indexes checked against their range.
class Leitura {
public:
    Leitura(const Json& obj, QString prefixo, QStringList* avisos)
        : m_obj(obj), m_prefixo(std::move(prefixo)), m_avisos(avisos) {}

    const Json* operator()(const char* chave) const { return membro(m_obj, chave); }

    std::optional<QString> texto(const char* chave) const
    {
        const Json* v = (*this)(chave);
        return v ? comoTexto(*v) : std::nullopt;
    }
    std::optional<bool> booleano(const char* chave) const
    {
        const Json* v = (*this)(chave);
        return v ? comoBooleano(*v) : std::nullopt;
    }
    // An integer in [min, max]. A value outside is named in the warnings and then clamped into
    // the range (clampa) or left unused.
    std::optional<int> inteiro(const char* chave, qint64 min, qint64 max, bool clampa) const
    {
        const Json* v = (*this)(chave);
        qint64 n = 0;
        if (!v || !JsonDoc::asInteger(*v, &n))
            return std::nullopt;
        if (n < min || n > max) {
            if (m_avisos)
                *m_avisos << tr_("Valor fora da faixa") + QStringLiteral(": \"") + m_prefixo + QString::fromLatin1(chave)
                                 + QStringLiteral("\" = ") + QString::number(n);
            if (!clampa)
                return std::nullopt;
            n = std::clamp(n, min, max);
        }
        return int(n);
    }
    // Each entry of the array member, at most `limite` of them, handed to `le` in order; an
    // entry that `le` cannot take ends the array (the entries after it keep their values).
    template <typename F>
    void lista(const char* chave, size_t limite, F&& le) const
    {
        const Json* v = (*this)(chave);
        if (!v || !v->is_array())
            return;
        for (size_t k = 0; k < v->size() && k < limite; ++k)
            if (!le(k, (*v)[k]))
                return;
    }

private:
    const Json& m_obj;
    QString m_prefixo;
    QStringList* m_avisos;
};

// The channel folder (the set-up folder's parent) hidden under "Esconder Sub-Pastas", shown
// otherwise; nothing for a folder that does not exist.
void ocultaPastaCanal(const QString& diretorioDeDados, bool esconde)
{
    if (diretorioDeDados.isEmpty())
        return;
    const QString canal = QFileInfo(QDir::cleanPath(diretorioDeDados)).absolutePath();
    if (QFileInfo(canal).isDir())
        definePastaOculta(canal, esconde);
}

template <typename T, typename F>
Json arrayDe(const T& itens, F&& valor)
{
    Json a = Json::array();
    for (const auto& item : itens)
        a.push_back(valor(item));
    return a;
}

} // namespace

bool TFrameSinal::SalvaConfigFrame(Json& Root_Obj)
{
    if (!Root_Obj.is_object())
        Root_Obj = Json::object();

    // The trend document as it stands, so that its rows are kept.
    JsonDoc historico;
    QString erro;
    const bool historicoLido =
        NomeHistorico.isEmpty() || CarregaTendencia(NomeHistorico, historico, &erro) != TEstadoTendencia::Ilegivel;

    Root_Obj["Norma"] = Norma.Index;
    Root_Obj["Unidade"] = jsonTexto(Norma.Unidade);
    Root_Obj["Filtro"] = jsonTexto(NumFreqIntegral);
    Root_Obj["FreqMax"] = ComboBoxFiltro;
    Root_Obj["NroPontos"] = ComboBoxLinhas;
    Root_Obj["Medias"] = SpinEditMedia;
    Root_Obj["Historico"] = jsonTexto(QFileInfo(NomeHistorico).fileName());
    // The trend options are written back, so that they survive the save.
    Root_Obj["Pilha"] = SpinnerPilhaEspectro;
    Root_Obj["FazerPilha"] = CheckBoxPilha;
    Root_Obj["ApagaEspectro"] = SpinnerEliminaEspectro;
    Root_Obj["EliminaEspectro"] = ChkBxEliminaEspectros;
    Root_Obj["ApagaEspectroMesDia"] = ComboBoxEliminaEspectro;
    Root_Obj["EliminaLinhas"] = ChkBxEliminaLinhas;
    Root_Obj["ApagaLinha"] = SpinnerEliminaLinhas;
    Root_Obj["ApagaLinhaMesDia"] = ComboBoxEliminaLinhas;
    Root_Obj.erase("Data");

    BtnNormaImagem = Norma.Index + 37;
    historico.put(QStringLiteral("NomeConfig"), jsonTexto(caminhoRelativo(m_principal->DiretorioBase(), m_principal->NomeConfig())));

    Root_Obj.erase("CPB");
    Json& cpb = Root_Obj["CPB"] = Json::object();
    cpb["NrBandas_CPB"] = NrBandas_CPB;
    cpb["Freq"] = arrayDe(Ala_CPB, [](const TAla_CPB& a) { return Json(a.Freq); });
    cpb["Val"] = arrayDe(Val_CPB, [](float v) { return jsonTexto(FormataValor(v)); });
    cpb["Ala1"] = arrayDe(Ala_CPB, [](const TAla_CPB& a) { return jsonTexto(FormataValor(a.Ala1)); });
    cpb["Ala2"] = arrayDe(Ala_CPB, [](const TAla_CPB& a) { return jsonTexto(FormataValor(a.Ala2)); });

    // The band set; the trend document takes its names, states, limits and levels.
    if (!Root_Obj.contains("Bandas") || !Root_Obj["Bandas"].is_object())
        Root_Obj["Bandas"] = Json::object();
    Json& bandas = Root_Obj["Bandas"];
    const auto banda = [&](const char* chave, auto&& valor, bool noHistorico) {
        Json a = Json::array();
        for (size_t k = 0; k < size_t(NumeroBandas); ++k)
            a.push_back(valor(k));
        if (noHistorico)
            historico.put(QStringLiteral("Bandas.") + QString::fromLatin1(chave), a);
        bandas[chave] = std::move(a);
    };
    banda("Nome", [&](size_t k) { return jsonTexto(Alarme.Nome[k].toString()); }, true);
    banda("Ativo", [&](size_t k) { return Json(Alarme.Ativo[k]); }, true);
    banda("Rele", [&](size_t k) { return Json(Alarme.Rele[k]); }, false);
    banda("FreqInf", [&](size_t k) { return Json(Alarme.FreqInf[k]); }, true);
    banda("FreqSup", [&](size_t k) { return Json(Alarme.FreqSup[k]); }, true);
    banda("Nivel1", [&](size_t k) { return jsonTexto(FormataValor(Alarme.Nivel1[k])); }, true);
    banda("Nivel2", [&](size_t k) { return jsonTexto(FormataValor(Alarme.Nivel2[k])); }, true);
    banda("ExclInf", [&](size_t k) { return Json(Alarme.ExclInf[k]); }, false);
    banda("ExclSup", [&](size_t k) { return Json(Alarme.ExclSup[k]); }, false);
    banda("ExclAtivo", [&](size_t k) { return Json(Alarme.ExclAtivo[k]); }, false);

    // Every mark, the empty spare at the end included.
    if (!Root_Obj.contains("Marcas") || !Root_Obj["Marcas"].is_object())
        Root_Obj["Marcas"] = Json::object();
    Json& marcas = Root_Obj["Marcas"];
    marcas["Coment"] = arrayDe(MarcasLblFreq, [](const TMarca& m) { return jsonTexto(m.Coment.toString()); });
    marcas["Posicao"] = arrayDe(MarcasLblFreq, [](const TMarca& m) { return Json(m.Position); });
    marcas["Check"] = arrayDe(MarcasLblFreq, [](const TMarca& m) { return Json(m.Checked); });

    // The set-up's folder (below the channel's) and its trend document. MontaNome gives no
    // names when the data folder or the channel name cannot make a folder.
    if (NomeHistorico.isEmpty()) {
        const QString motivo = motivoNomeLongo(m_canal->EditNomeCanal().trimmed());
        My_Message(tr_("O histórico não foi salvo: pasta de dados ou nome do canal inválido") + QLatin1Char(' ')
                   + m_canal->EditNomeCanal() + (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo));
        return false;
    }
    if (!historicoLido) {
        My_Message(tr_("O histórico não pôde ser lido e não foi sobrescrito") + QLatin1Char('\n') + erro);
        return false;
    }
    if (!criaPastas(DiretorioDeDados, &erro)) {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(NomeHistorico)
                   + QLatin1Char('\n') + erro);
        return false;
    }
    ocultaPastaCanal(DiretorioDeDados, m_principal->Preferencias().ChkEscondePastas);
    if (!historico.save(NomeHistorico, &erro)) {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(NomeHistorico)
                   + QLatin1Char('\n') + erro);
        return false;
    }
    return true;
}

void TFrameSinal::AbreConfigFrame(const Json& Root_Obj, QStringList* avisos)
{
    // A history that waited belongs to the set-up read over: the new one is read after.
    DescartaHistoricoPendente();
    const Leitura l(Root_Obj, QString(), avisos);
    // Without "Norma" the frame keeps the kind it shows.
    if (BtnNormaImagem >= 37 && BtnNormaImagem <= 40)
        Norma.Index = uint8_t(BtnNormaImagem - 37);

    // The set-up.
    if (const auto n = l.inteiro("Norma", 0, 3, false))
        Norma.Index = uint8_t(*n);
    if (const auto s = l.texto("Unidade"))
        Norma.Unidade = *s;
    if (const auto s = l.texto("Filtro"))
        NumFreqIntegral = *s;
    if (const auto n = l.inteiro("FreqMax", 0, std::max<qint64>(0, ComboBoxFiltroItens.size() - 1), true))
        ComboBoxFiltro = *n;
    if (const auto n = l.inteiro("NroPontos", 0, std::max<qint64>(0, ComboBoxLinhasItens.size() - 1), true))
        ComboBoxLinhas = *n;
    if (const auto n = l.inteiro("Medias", 1, 100, true))
        SpinEditMedia = *n;
    MostraTempoAquisicao();

    // The trend options.
    constexpr int maximo = std::numeric_limits<int>::max();
    if (const auto n = l.inteiro("Pilha", 1, maximo, true))
        SpinnerPilhaEspectro = *n;
    if (const auto b = l.booleano("FazerPilha"))
        CheckBoxPilha = *b;
    if (const auto n = l.inteiro("ApagaEspectro", 1, maximo, true))
        SpinnerEliminaEspectro = *n;
    if (const auto b = l.booleano("EliminaEspectro"))
        ChkBxEliminaEspectros = *b;
    if (const auto n = l.inteiro("ApagaEspectroMesDia", 0, 1, false))
        ComboBoxEliminaEspectro = *n;
    if (const auto b = l.booleano("EliminaLinhas"))
        ChkBxEliminaLinhas = *b;
    if (const auto n = l.inteiro("ApagaLinha", 1, maximo, true))
        SpinnerEliminaLinhas = *n;
    if (const auto n = l.inteiro("ApagaLinhaMesDia", 0, 1, false))
        ComboBoxEliminaLinhas = *n;

    // Nothing of the measurement shown before stays.
    std::fill(Dados.Sinal.begin(), Dados.Sinal.end(), 0.0f);
    std::fill(Dados.AmpF.begin(), Dados.AmpF.end(), 0.0f);
    LimpaMarcas();
    BtnNormaImagem = Norma.Index + 37;
    SetupHabilitado = false;
    Dados.Bandas[0] = Dados.Bandas[1] = 0;
    m_graficos->DesligaRotulos(TGrafico::Tendencia, 13, 13);
    m_graficos->DesligaRotulos(TGrafico::Freq, 13, 14);
    for (TGrafico g : {TGrafico::Freq, TGrafico::Tempo, TGrafico::Tendencia}) {
        m_graficos->Limpa(g);
        m_graficos->Mostra(g);
    }
    SetNorma();

    // The automatic bands: at most one per line of the set-up's spectrum.
    NrBandas_CPB = 0;
    static const Json semObjeto = Json::object();
    const Json* cpb = l("CPB");
    const Leitura c(cpb ? *cpb : semObjeto, QStringLiteral("CPB."), avisos);
    const qint64 linhas = 2 * qint64(NumeroPontos(std::clamp(ComboBoxLinhas, 0, int(CaptionsPontos.size()) - 1)));
    if (const auto n = c.inteiro("NrBandas_CPB", 0, linhas, true))
        NrBandas_CPB = *n;
    Val_CPB.resize(size_t(NrBandas_CPB));
    Ala_CPB.resize(size_t(NrBandas_CPB) + 1);
    if (cpb) {
        c.lista("Freq", Ala_CPB.size(), [&](size_t k, const Json& v) {
            const auto n = comoInteiro(v);
            if (n)
                Ala_CPB[k].Freq = *n;
            return n.has_value();
        });
        c.lista("Val", Val_CPB.size(), [&](size_t k, const Json& v) {
            Val_CPB[k] = comoReal(v);
            return true;
        });
        c.lista("Ala1", Ala_CPB.size(), [&](size_t k, const Json& v) {
            Ala_CPB[k].Ala1 = comoReal(v);
            return true;
        });
        Max.CPB = 0;
        c.lista("Ala2", Ala_CPB.size(), [&](size_t k, const Json& v) {
            Ala_CPB[k].Ala2 = comoReal(v);
            Max.CPB = std::max(Max.CPB, Ala_CPB[k].Ala2);
            return true;
        });
    }

    // The 15 alarm bands; longer arrays are read up to band 14.
    if (const Json* b = l("Bandas")) {
        const Leitura lb(*b, QStringLiteral("Bandas."), avisos);
        // Each entry converted into band k; an entry without that form ends the array.
        const auto le = [&](const char* chave, auto& alvo, auto conversao) {
            lb.lista(chave, size_t(NumeroBandas), [&](size_t k, const Json& v) {
                const auto x = conversao(v);
                if (x)
                    alvo[k] = *x;
                return x.has_value();
            });
        };
        const auto real = [](const Json& v) { return std::optional<float>(comoReal(v)); };
        le("Nome", Alarme.Nome, comoTexto);
        le("Ativo", Alarme.Ativo, comoBooleano);
        le("Rele", Alarme.Rele, comoBooleano);
        le("FreqInf", Alarme.FreqInf, comoInteiro);
        le("FreqSup", Alarme.FreqSup, comoInteiro);
        le("Nivel1", Alarme.Nivel1, real);
        le("Nivel2", Alarme.Nivel2, real);
        le("ExclInf", Alarme.ExclInf, comoInteiro);
        le("ExclSup", Alarme.ExclSup, comoInteiro);
        le("ExclAtivo", Alarme.ExclAtivo, comoBooleano);
    }

    // The marks: an empty text drops its entry together with the position and the flag of
    // the same entry; one empty spare stays at the end.
    MarcasLblFreq.assign(1, TMarca{});
    if (const Json* m = l("Marcas")) {
        const Json* posicoes = membro(*m, "Posicao");
        const Json* flags = membro(*m, "Check");
        const auto entrada = [](const Json* lista, size_t i) -> const Json* {
            return lista && lista->is_array() && i < lista->size() ? &(*lista)[i] : nullptr;
        };
        Leitura(*m, QStringLiteral("Marcas."), avisos).lista("Coment", std::numeric_limits<size_t>::max(),
                                                            [&](size_t i, const Json& v) {
            const auto t = comoTexto(v);
            if (!t)
                return false;
            if (t->isEmpty())
                return true;
            TMarca& marca = MarcasLblFreq.back();
            marca.Coment = *t;
            if (const Json* p = entrada(posicoes, i))
                marca.Position = comoInteiro(*p).value_or(0);
            if (const Json* f = entrada(flags, i))
                marca.Checked = comoBooleano(*f).value_or(false);
            MarcasLblFreq.emplace_back();
            return true;
        });
    }

    SetaNrPontos();
    SetNorma();
    MontaNome();
    ocultaPastaCanal(DiretorioDeDados, m_principal->Preferencias().ChkEscondePastas);
    MudouParametro = false;
    // The band limits just read refer to this set-up.
    IndexPontosAnt = Norma.IndexPontos;
    IndexFreqAnt = Norma.IndexFreq;
    SetAlarme();
    SpinEditContaBandaChange();
    AposAbreConfigFrame();
}

bool TFrameSinal::SalvaConfigAba(Json& Root_Obj, bool OverWriteHst)
{
    GaranteHistorico();
    MontaNome();
    SetNorma();
    // The names follow the kind that SetNorma has just taken (the kind button changes it only
    // at the next SetNorma), so that the trend document is the current set-up's.
    MontaNome();
    bool ok = SalvaConfigFrame(Root_Obj);
    if (!OverWriteHst && ok) {
        // The tables are written over the trend document: a document they were not read from
        // (a new tab, a point with a new name) is read into them first, so that its history
        // is kept.
        if (NomeHistoricoLido != NomeHistorico)
            AbreHistorico();
        ok = BtnSalvaTendenciaClick();
    }
    return ok;
}

} // namespace koru
