/*
 * Implements the host interfaces by storing arguments in public fields and counting calls, without
 * drawing anything. Depending on the field, a test finds the whole sequence of values or only the
 * last one. Where the link asks a question, the answer comes from a field that the test sets
 * beforehand. MensagensGravadas differs: it gives fixed answers and takes the place of the
 * program's message service for as long as it exists.
 */
#pragma once
// Fakes of the windows that hold the collector link: they record what the link shows and
// asks, so that tests can check it.
#include "device/LinkHost.h"
#include "platform/Messages.h"

#include <QMap>
#include <QStringList>

namespace koru::teste {

class FakeLinkHost : public LinkHost {
public:
    void statusComunica(const QString& s) override { comunica << s; }
    void statusComando(const QString& s) override { comando = s; }
    void statusWDT(const QString& s) override { wdt = s; }
    void status450(const QString& s) override { pane450 = s; }
    // The last value gives the end state, and the list lets a test check order and repeats.
    void progressoSinal(int p) override { progresso = p; progressos << p; }
    void bateria(int p, CorBateria c) override { bateriaPct = p; corBateria = c; }
    void temperatura(const QString& t) override { textoTemperatura = t; }
    void paineis(const PaineisConexao& p) override { ultimosPaineis = p; }
    void capacidades(const Capacidades& c) override { cap = c; ++capacidadesAplicadas; }
    void botaoPararPressionado() override { ++parar; }
    void focaCampo(CampoRede c) override { focos << c; }
    bool agendadorAtivo() const override { return agendador; }
    bool refazendoHistorico() const override { return refazendo; }
    void reabreConfiguracao() override { ++reaberturas; }

    QStringList comunica;
    QString comando, wdt, pane450, textoTemperatura;
    int progresso = -1;
    QList<int> progressos;
    int bateriaPct = -1;
    // A starting value, not a reading: bateriaPct, which starts at -1, helps tell whether
    // bateria() was called.
    CorBateria corBateria = CorBateria::Vermelho;
    PaineisConexao ultimosPaineis;
    Capacidades cap;
    int capacidadesAplicadas = 0;
    int parar = 0;
    QList<CampoRede> focos;
    // Inputs set by the test, returned by agendadorAtivo() and refazendoHistorico().
    bool agendador = false;
    bool refazendo = false;
    int reaberturas = 0;
};

class FakeCanais : public CanaisHost {
public:
    void ajustaCanais(bool cabo, bool mede64k) override
    {
        ++chamadas;
        caboVisivel = cabo;
        mede64kLinhas = mede64k;
    }
    // Tells a call with both arguments false from no call at all, since either leaves the two
    // flags below false.
    int chamadas = 0;
    bool caboVisivel = false;
    bool mede64kLinhas = false;
};

class FakeRede : public RedeHost {
public:
    void descobreRede() override { ++descobertas; }
    void resetRemoto(const QString& ip) override { resets << ip; }
    void mostraJanelaRede() override { ++janela; }
    int descobertas = 0;
    QStringList resets;
    int janela = 0;
};

class FakeSimulador : public SimuladorHost {
public:
    void mostraSimulador() override { visivel = true; }
    void escondeSimulador() override { visivel = false; }
    bool visivel = false;
};

class FakeTransferencia : public TransferenciaHost {
public:
    void mostra() override { ++mostrada; }
    void selecionaPagina(PaginaTransferencia p) override { pagina = p; }
    // Searches nothing: it counts the request and returns the preset driveEncontrado, leaving
    // rotas as it was.
    bool Lista_Rotas_ZR31x() override
    {
        ++buscasDrive;
        return driveEncontrado;
    }
    // A button absent from the map was never enabled or disabled, which is not the same as one
    // stored as false. Set_Btn_State writes botoes and leaves this map alone.
    void habilitaBotao(BotaoTransferencia b, bool h) override { botao[b] = h; }
    void paraAnimacao() override { ++animacaoParada; }
    void maisUmaParte() override { ++partes; }
    void totalPartes(int t) override { total = t; }
    void statusDir(const QString& s) override { dir = s; }
    void statusExpRota(const QString& s) override { expRota = s; }
    void limpaRotas() override { rotas.clear(); }
    void adicionaRota(const QString& r) override { rotas << r; }
    // Works from the routes present at the time of the call: -1 for none, otherwise 0. Later calls
    // to limpaRotas or adicionaRota do not change the result.
    void selecionaPrimeiraRota() override { selecionada = rotas.isEmpty() ? -1 : 0; }
    void mostraLog(const QStringList& l) override { log = l; ++logs; }
    void Set_Btn_State(bool b) override { botoes = b; }
    void Files_To_HST() override { ++hst; }
    void Files_To_Bal() override { ++bal; }

    int partes = 0, total = -1, selecionada = -1, logs = 0, hst = 0, bal = 0;
    int mostrada = 0, buscasDrive = 0, animacaoParada = 0;
    bool driveEncontrado = false;
    PaginaTransferencia pagina = PaginaTransferencia::Tablet;
    QMap<BotaoTransferencia, bool> botao;
    bool botoes = false;
    QString dir, expRota;
    QStringList rotas, log;
};

// Records the warnings shown while it is installed.
class MensagensGravadas : public MessageService {
public:
    // The current service is noted before this one replaces it, so the destructor can put it back.
    // Nested recorders must end in reverse order, or an outer one would reinstate its predecessor
    // while the inner one is still in use.
    MensagensGravadas() : m_anterior(&messages()) { installMessageService(this); }
    ~MensagensGravadas() override { installMessageService(m_anterior); }
    void warning(const QString& t) override { avisos << t; }
    // Returns at once, so a test never waits for a user; input() likewise returns no value.
    Resposta question(const QString&, bool, const QString&) override { return Resposta::Nao; }
    // Shares avisos with warning(), so the list keeps the order of both kinds but not which was
    // which.
    void notice(const QString& t) override { avisos << t; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QStringList avisos;

private:
    MessageService* m_anterior;
};

} // namespace koru::teste
