/*
 * Holds a table of channels, each with a name and rows of four texts (kind, maximum frequency,
 * lines, averages), and turns it into an open, saved configuration. The table can be edited and
 * kept as JSON; its texts become list indexes only when AplicaSetupWizard puts a row on a tab.
 * ConstroiConfiguracao drives that: it closes the windows, fills one window per usable channel
 * name, loads a history already on disk and saves the result. The table's methods expect a valid
 * channel index and do not check it.
 */
#include "channel/Wizard.h"

#include "channel/ConfigCanal.h"
#include "frame/DocumentoTendencia.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "platform/Guardado.h"
#include "platform/JsonDoc.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace koru {

namespace {

// The kinds as stored, in the order of the list.
constexpr std::array<const char*, 3> Unidades = {"Aceleração", "Velocidade", "Envelope"};

QStringList itens(const auto& tabela, int ate)
{
    QStringList l;
    for (int i = 0; i < ate; ++i)
        l << QString::fromLatin1(tabela[size_t(i)]);
    return l;
}

// The frame offers no "20kHz": its maximum frequencies end at "10kHz".
constexpr int ItensFreqFrame = 8;
constexpr int ItensLinhasSem64k = 4;

// Index of a caption in a frame's list: the caption itself; a caption of the full table that the
// list lacks takes the list's highest entry (as the frame's reader clamps an index); any other
// text takes the default's place.
int indiceNaLista(const QStringList& lista, const QString& caption, const auto& tabela, const QString& padrao)
{
    // Only an empty list gives -1. In a list of 8, a caption at index 8 of the full table gives 7;
    // unknown text gives the default's index, or 0 when the list lacks that too.
    if (lista.isEmpty())
        return -1;
    if (const int i = int(lista.indexOf(caption.trimmed())); i >= 0)
        return i;
    for (size_t k = 0; k < tabela.size(); ++k)
        if (caption.trimmed() == QLatin1String(tabela[k]))
            return std::min(int(k), int(lista.size()) - 1);
    return std::max(0, int(lista.indexOf(padrao)));
}

} // namespace

// Only the first letter counts, in either case, so "envelope" and "E" both give 0. Blank or other
// text gives -1, which SetupPadraoWizard treats like a kind that is not the envelope.
int NormaWizard(const QString& unidade)
{
    const QString t = unidade.trimmed();
    if (t.isEmpty())
        return -1;
    switch (t.at(0).toUpper().unicode()) {
    case 'E': return 0;
    case 'A': return 1;
    case 'V': return 2;
    default: return -1;
    }
}

QStringList ItensUnidadeWizard()
{
    QStringList l;
    for (const char* u : Unidades)
        l << QString::fromUtf8(u);
    return l;
}

QStringList ItensFreqWizard(const QString& unidade)
{
    if (unidade.trimmed().isEmpty())
        return {};
    return itens(CaptionsFreq, NormaWizard(unidade) == 0 ? MaxIndexFreqEnvelope + 1 : ItensFreqFrame);
}

QStringList ItensLinhasWizard(const QString& unidade, bool mede64kLinhas)
{
    if (unidade.trimmed().isEmpty())
        return {};
    return itens(CaptionsPontos, mede64kLinhas ? int(CaptionsPontos.size()) : ItensLinhasSem64k);
}

TSetupWizard SetupPadraoWizard(const QString& unidade)
{
    return {unidade, NormaWizard(unidade) == 0 ? QStringLiteral("1kHz") : QStringLiteral("2kHz"), QStringLiteral("8k"),
            QStringLiteral("3")};
}

QString NomeWizard(const QString& nome, bool apara)
{
    // Through the stored record (Windows-1252, 50 characters): a character it cannot hold
    // becomes '?', which the filter drops.
    const TSWizard r{FiltraNomePonto(nome).left(NomeMaxWizard), {}};
    const QString s = FiltraNomePonto(r.Nome.toString());
    return apara ? s.trimmed() : s;
}

// ---- Table -------------------------------------------------------------------------------------

QString TTabelaWizard::Celula(int canal, int setup, int coluna) const
{
    // The rows lie one after another in a flat array: set-up 2, column 1 is element 9.
    return Canal[size_t(canal)].Val[size_t(setup * 4 + coluna)];
}

TSetupWizard TTabelaWizard::Setup(int canal, int setup) const
{
    TSetupWizard s;
    for (int c = 0; c < 4; ++c)
        s[size_t(c)] = Celula(canal, setup, c);
    return s;
}

// Counts up to the first row without a kind: with rows 0, 1 and 3 filled it gives 2, and row 3 is
// not built. RemoveSetup moves the later rows up, so it leaves no such gap.
int TTabelaWizard::NumeroSetups(int canal) const
{
    int n = 0;
    while (n < SetupsWizard && !Celula(canal, n, ColUnidade).trimmed().isEmpty())
        ++n;
    return n;
}

void TTabelaWizard::SetNome(int canal, const QString& nome) { Canal[size_t(canal)].Nome = NomeWizard(nome, false); }

// A row without a kind is refused and the stored one stays. Otherwise empty cells take the kind's
// defaults before the frequency is checked against the kind's list.
bool TTabelaWizard::FimEdicao(int canal, int setup, TSetupWizard celulas)
{
    if (celulas[ColUnidade].trimmed().isEmpty())
        return false;
    const TSetupWizard padrao = SetupPadraoWizard(celulas[ColUnidade]);
    for (size_t c = 1; c < 4; ++c)
        if (celulas[c].trimmed().isEmpty())
            celulas[c] = padrao[c];
    // The envelope is measured up to 1 kHz: a higher frequency of the row becomes "1kHz".
    const QStringList freqs = ItensFreqWizard(celulas[ColUnidade]);
    // Text found in no table gives -1 and stays as typed, which depends on the comparison below
    // being signed. For the other kinds the same test lowers "20kHz" to "10kHz".
    const int f = int(itens(CaptionsFreq, int(CaptionsFreq.size())).indexOf(celulas[ColFreq]));
    if (f >= int(freqs.size()))
        celulas[ColFreq] = freqs.constLast();
    for (int c = 0; c < 4; ++c)
        Canal[size_t(canal)].Val[size_t(setup * 4 + c)] = celulas[size_t(c)];
    return true;
}

void TTabelaWizard::RemoveSetup(int canal, int setup)
{
    std::array<QString, 40>& v = Canal[size_t(canal)].Val;
    if (setup < 0 || setup >= SetupsWizard)
        return;
    // Rows after the removed one move up by four cells. For the last row nothing moves and only
    // its cells are cleared.
    std::move(v.begin() + (setup + 1) * 4, v.end(), v.begin() + setup * 4);
    std::fill(v.end() - 4, v.end(), QString());
}

void TTabelaWizard::Limpa()
{
    for (TSWizard& c : Canal)
        c = TSWizard{};
}

// Every row is written, blank ones included, so each text keeps its position when Abre counts
// through them.
bool TTabelaWizard::Salva(const QString& arquivo, QString* erro) const
{
    Json canais = Json::array();
    for (const TSWizard& c : Canal) {
        Json abas = Json::array();
        for (int t = 0; t < SetupsWizard; ++t) {
            Json aba = Json::array();
            for (int k = 0; k < 4; ++k)
                aba.push_back(jsonTexto(c.Val[size_t(t * 4 + k)]));
            abas.push_back(std::move(aba));
        }
        Json o = Json::object();
        o["Aba"] = std::move(abas);
        o["Nome"] = jsonTexto(c.Nome.toString());
        canais.push_back(std::move(o));
    }
    Json raiz = Json::object();
    raiz["Canal"] = std::move(canais);
    return JsonDoc(std::move(raiz)).save(arquivo, erro);
}

bool TTabelaWizard::Abre(const QString& arquivo, QString* erro)
{
    JsonDoc doc;
    if (!doc.load(arquivo, erro))
        return false;
    const Json* canais = membro(doc.root(), "Canal");
    if (!canais || !canais->is_array()) {
        if (erro)
            *erro = tr_("Documento inválido");
        return false;
    }
    // The copy starts from the present table, so channels, names and cells that the file does not
    // give keep what they had. It is assigned only at the end, so an exception on the way leaves
    // the table unchanged.
    TTabelaWizard lida = *this;
    int i = 0;
    for (const Json& c : *canais) {
        if (i >= CanaisWizard)
            break;
        TSWizard& r = lida.Canal[size_t(i++)];
        QString texto;
        if (const Json* nome = membro(c, "Nome"); nome && JsonDoc::asText(*nome, &texto))
            r.Nome = NomeWizard(texto);
        const Json* abas = membro(c, "Aba");
        if (!abas || !abas->is_array())
            continue;
        // The strings of the set-ups in order, set-up 0's four first, at most 40.
        size_t k = 0;
        // k runs on across the rows: after a row of only three texts the next one would start at
        // element 3. A value that asText refuses still uses up its place.
        for (const Json& aba : *abas) {
            if (!aba.is_array())
                continue;
            for (const Json& v : aba) {
                if (k >= r.Val.size())
                    break;
                if (JsonDoc::asText(v, &texto))
                    r.Val[k] = texto;
                ++k;
            }
        }
    }
    *this = std::move(lida);
    return true;
}

bool operator==(const TTabelaWizard& a, const TTabelaWizard& b)
{
    for (size_t i = 0; i < a.Canal.size(); ++i)
        if (a.Canal[i].Nome.toString() != b.Canal[i].Nome.toString() || a.Canal[i].Val != b.Canal[i].Val)
            return false;
    return true;
}

// ---- Building the configuration --------------------------------------------------------------------

void AplicaSetupWizard(TFrameSinal& f, const TSetupWizard& setup, int nrCanal)
{
    const int norma = NormaWizard(setup[ColUnidade]);
    const TSetupWizard padrao = SetupPadraoWizard(setup[ColUnidade]);
    f.ComboBoxLinhas = indiceNaLista(f.ComboBoxLinhasItens, setup[ColLinhas], CaptionsPontos, padrao[ColLinhas]);
    f.ComboBoxFiltro = indiceNaLista(f.ComboBoxFiltroItens, setup[ColFreq], CaptionsFreq, padrao[ColFreq]);
    f.TabTendencia.SetCells(0, 2, tr_("Canal") + QLatin1Char(' ') + QString::number(nrCanal));
    bool ok = false;
    // Text that is no whole number, or a number outside 1..100, gives 3 averages.
    const int medias = setup[ColMedias].trimmed().toInt(&ok);
    f.SpinEditMedia = ok && medias >= 1 && medias <= 100 ? medias : 3;
    // An unknown kind leaves the button as it was. The tab image below follows from the button's,
    // 38 giving 5.
    switch (norma) {
    case 1:
        f.BtnNormaImagem = 38;
        f.BtnNormaHint = tr_("Aceleração") + QStringLiteral("\r(shift)");
        break;
    case 2:
        f.BtnNormaImagem = 39;
        f.BtnNormaHint = tr_("Velocidade");
        break;
    case 0:
        f.BtnNormaImagem = 37;
        f.BtnNormaHint = tr_("Envelope");
        break;
    default: break;
    }
    // Images 37..40 of the kind button go with tab images 4..7.
    f.Canal().SetImagemAba(f.MyIndex, f.BtnNormaImagem - 33);
    f.ComboBoxLinhasChange();
    f.SetaNrPontos();
    // The kind takes effect (the envelope's frequency at most "1kHz") and the controls show it.
    f.SetNorma();
}

// Returns true once the history file exists, even if its content cannot be read. MontaNome has to
// run before NomeHistorico is tested.
bool CarregaHistoricoExistente(TFrameSinal& f)
{
    f.MontaNome();
    if (f.NomeHistorico.isEmpty() || !QFileInfo::exists(f.NomeHistorico))
        return false;
    JsonDoc doc;
    if (CarregaTendencia(f.NomeHistorico, doc) == TEstadoTendencia::Lido) {
        if (const Json* bandas = membro(doc.root(), "Bandas"); bandas && bandas->is_object()) {
            // The band set through the frame object's reader: only "Bandas" is given, the
            // set-up just made stays.
            Json obj = Json::object();
            obj["Bandas"] = *bandas;
            f.AbreConfigFrame(obj);
        }
    }
    // An unreadable document is reported here and is not written over by the save.
    f.AbreHistorico();
    f.BtnAutoTendClick();
    return true;
}

// Nothing is closed until the folder check passes, and aoConstruir is called only after the
// windows have closed. A failed channel or tab does not stop the build, so Salvo means that the
// file was saved, not that every tab succeeded.
TResultadoWizard ConstroiConfiguracao(IPrincipalWizard& p, const TTabelaWizard& tabela, const QString& nomeConfig,
                                      const std::function<void()>& aoConstruir)
{
    if (!dentroDe(p.DiretorioBase(), p.DiretorioDados())) {
        p.MostraArvoreDados();
        My_Message(tr_("Defina um Diretório de Dados") + QLatin1Char('\n') + tr_("ou um Diretório Base"));
        return TResultadoWizard::SemPastaDeDados;
    }
    if (!p.FechaTodasJanelas())
        return TResultadoWizard::JanelasFicaram;
    if (aoConstruir)
        aoConstruir();
    {
        // The flag is cleared when this block ends, by an exception too, so it is already off for
        // ConcluiJanelas and the save.
        p.SetAbrindoConfig(true);
        const auto fim = qScopeGuard([&p] { p.SetAbrindoConfig(false); });
        int w = 0;
        // j counts channels and w windows: with names at 0 and 2 only, windows 0 and 1 take
        // channels 1 and 3.
        for (int j = 0; j < CanaisWizard; ++j) {
            const QString nome = NomeWizard(tabela.Nome(j));
            if (!nomeSeguro(nome))
                continue;
            // A failure on a channel skips it; one on a tab skips the tab.
            guardado([&] {
                if (p.QuantidadeJanelas() < w + 1 && !p.NovaJanela())
                    return;
                // Channels 5 to 8 ask for 8 channels, 3 and 4 ask for 4, and 1 and 2 leave the
                // number alone.
                if (j > 3)
                    p.SetNumeroCanais(8);
                else if (j > 1)
                    p.SetNumeroCanais(4);
                p.DefineCanal(w, j + 1, nome);
                for (int t = 0; t < tabela.NumeroSetups(j); ++t) {
                    guardado([&] {
                        if (TFrameSinal* f = p.Aba(w, t)) {
                            AplicaSetupWizard(*f, tabela.Setup(j, t), j + 1);
                            CarregaHistoricoExistente(*f);
                        }
                    });
                }
                // Reached only when the channel got through; after a failure the next channel
                // takes the same window.
                ++w;
            });
        }
    }
    p.ConcluiJanelas();
    const QString nome = NomeWizard(nomeConfig);
    const bool salvo = p.SalvaConfiguracao(nomeSeguro(nome) ? nome + QStringLiteral(".CFG9") : QString());
    return salvo ? TResultadoWizard::Salvo : TResultadoWizard::NaoSalvo;
}

// A refusal to close the windows leaves the channel count and the table as they are.
bool NovoWizard(IPrincipalWizard& p, TTabelaWizard& tabela)
{
    if (!p.FechaTodasJanelas())
        return false;
    p.SetNumeroCanais(8);
    tabela.Limpa();
    return true;
}

} // namespace koru
