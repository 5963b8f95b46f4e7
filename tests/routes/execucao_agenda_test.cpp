/*
 * Runs queued agenda entries against a scripted host and checks what ExecutaAgenda leaves behind:
 * channels read, saves, resets, status rows, mails and the queue itself. In Fixture, agenda holds
 * the rows and the queue, host answers as the main window, and exec works on both. A test sets
 * rows, host switches and hooks, queues an entry with enfileira and then calls ExecutaAgenda.
 * While a channel is read the host appends findings to exec.LStatus, so host and exec point at
 * each other.
 */
#include "routes/ExecucaoAgenda.h"

#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <map>

using namespace koru;

namespace {

// The main window as a run sees it: channel reads scripted per channel, findings appended by
// the "frames" while a channel is read, every call recorded.
class HostFake : public IHostAgenda {
public:
    QString base, aberta;
    bool livre = true;
    // segurando is a balance, not a flag: each hold adds 1 and each release takes 1 away. After a
    // run it must be 0, so both a forgotten release (1) and a double one (-1) show up.
    int segurando = 0, aberturas = 0, salvos = 0, stops = 0;
    int canais = 2;
    // abreFalha makes an open fail outright. abreSemMudar makes it report success while aberta
    // keeps its old value, which a run can notice only by asking NomeConfig afterwards.
    bool abreFalha = false, abreSemMudar = false;
    std::map<int, std::deque<bool>> leituras;      // per channel, the results in turn (true when empty)
    std::map<int, QStringList> achados;            // per channel, appended to LStatus when read
    QList<int> lidos, gravados, naoLidos, niveis;
    double rpm = 0;
    bool rpmResponde = true;
    int medicoes = 0;
    bool internet = false;
    QString endereco = "127.0.0.1";
    QList<QHostAddress> resets;
    ExecucaoAgenda* exec = nullptr;
    QString lingua = "pt";

    bool portaoLivre() const override { return livre && segurando == 0; }
    void seguraPortao(bool s) override { segurando += s ? 1 : -1; }
    QString DiretorioBase() const override { return base; }
    QString NomeConfig() const override { return aberta; }
    // With no configuration open there are no channels, so a run has to open one before it can
    // read anything.
    int NumeroCanais() const override { return aberta.isEmpty() ? 0 : canais; }
    bool AbreConfig(const QString& caminho, QString*) override
    {
        ++aberturas;
        if (abreFalha || !QFile::exists(caminho))
            return false;
        if (!abreSemMudar)
            aberta = caminho;
        return true;
    }
    void LimpaStop() override { ++stops; }
    int NrCanal(int c) const override { return c + 1; }
    void Le_Nivel(int e) override { niveis << e; }
    // Takes the next scripted result for the channel; an exhausted or absent script means success.
    // {false, true} is thus a failure followed by a good retry, and {false} alone behaves the same
    // way on a second read.
    bool LerCanal(int c) override
    {
        EXPECT_EQ(segurando, 1) << "the gate is held while reading";
        lidos << c;
        auto& l = leituras[c];
        const bool ok = l.empty() ? true : l.front();
        if (!l.empty())
            l.pop_front();
        // Findings are added only by a read that succeeds, and achados is not consumed, so reading
        // the same channel in a later run reports them again.
        if (ok && exec)
            exec->LStatus << achados[c];
        return ok;
    }
    bool Mede_RPM(double* r) override
    {
        ++medicoes;
        *r = rpm;
        return rpmResponde;
    }
    void GravaRPM(int c) override { gravados << c; }
    void MarcaNaoLido(int c) override { naoLidos << c; }
    bool LinkInternet() const override { return internet; }
    QString EnderecoInternet() const override { return endereco; }
    void ResetRemoto(const QHostAddress& a) override { resets << a; }
    bool SalvaTodos(QString*) override
    {
        ++salvos;
        return true;
    }
    QString Lingua() const override { return lingua; }
};

struct Fixture {
    QTemporaryDir dir;
    Agenda agenda{dir.path()};
    HostFake host;
    // exec is built from agenda and the address of host, so it has to stay declared after both.
    ExecucaoAgenda exec{agenda, &host};
    QStringList emails;
    bool emailOk = true;

    Fixture()
    {
        // Expected status texts such as "Não Lido" are Portuguese, so the language is fixed before
        // each case.
        setLanguage("pt");
        host.base = dir.path();
        host.exec = &exec;
        for (const char* n : {"P/A.CFG9", "P/B.CFG9"}) {
            QDir().mkpath(dir.filePath("P"));
            QFile f(dir.filePath(n));
            f.open(QIODevice::WriteOnly);
            f.write("{}");
        }
        // A fixed clock lets the tests compare the time in rows and mails exactly, as 07/03/2024
        // 09:05:03.
        exec.relogio = [] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)); };
        // The completion callback runs before the hook returns, so the outcome of a mail is known
        // at once and any failure row is already in exec.status when ExecutaAgenda comes back.
        exec.enviaEmail = [this](const QString& t, std::function<void(bool)> fim) {
            emails << t;
            fim(emailOk);
        };
        agenda.linhas = {LinhaAgenda{}};
        agenda.linhas[0].arquivo = "P\\A.CFG9";
        // A delay other than zero lets restante tell a postponed row ("00:05:00") from one that
        // was read ("00:00:00").
        agenda.linhas[0].adiar = "00:05:00";
    }
    void enfileira(const QString& config, int linha = 0) { agenda.fila << EntradaFila{config, linha}; }
    QStringList estados() const
    {
        QStringList r;
        for (const LinhaStatus& l : exec.status)
            r << l.status;
        return r;
    }
};

} // namespace

// Both limits are exclusive, so 1000 rpm with a minimum of 1000 counts as outside, and a blank
// limit leaves that side open. Outside the window the row is postponed without a status row; a
// speed that cannot be measured also postpones it but lists "Não Lido". In each case the entry
// leaves the queue.
TEST(ExecucaoAgenda, SpeedWindowDecidesWhetherChannelsAreRead)
{
    struct Caso { const char* nome; QString min, max; double rpm; bool responde; bool le; QStringList estados; };
    const Caso casos[] = {
        {"limits exclusive", "1000", "2000", 1000, true, false, {}},
        {"inside", "1000", "2000", 1500, true, true, {}},
        {"only a maximum", "", "2000", 1500, true, true, {}},
        {"only a minimum", "1000", "", 1500, true, true, {}},
        {"no speed answer", "1000", "2000", 0, false, false, {"Não Lido"}},
    };
    for (const Caso& k : casos) {
        Fixture f;
        f.agenda.linhas[0].rpmMin = k.min;
        f.agenda.linhas[0].rpmMax = k.max;
        f.agenda.linhas[0].canalRpm = "3";
        f.host.rpm = k.rpm;
        f.host.rpmResponde = k.responde;
        f.enfileira("P\\A.CFG9");
        EXPECT_EQ(f.exec.ExecutaAgenda(), ExecucaoAgenda::Resultado::Executou) << k.nome;
        EXPECT_EQ(f.host.medicoes, 1) << k.nome;
        // value(0) yields 0 when no level check was made, so a missing call fails the comparison
        // with 3 instead of stopping the test.
        EXPECT_EQ(f.host.niveis.value(0), 3) << k.nome << ": level check on the speed input";
        EXPECT_EQ(!f.host.lidos.isEmpty(), k.le) << k.nome;
        EXPECT_EQ(f.host.salvos, k.le ? 1 : 0) << k.nome << ": nothing read, nothing saved";
        EXPECT_EQ(f.agenda.linhas[0].restante, k.le ? "00:00:00" : "00:05:00") << k.nome;
        EXPECT_EQ(f.estados(), k.estados) << k.nome;
        EXPECT_TRUE(f.agenda.fila.isEmpty()) << k.nome;
        EXPECT_EQ(f.host.segurando, 0) << k.nome << ": the gate is given back";
    }

    // The speed check spends the retry: a failing channel is "Não Lido" at once.
    Fixture f;
    f.agenda.linhas[0].rpmMax = "2000";
    f.host.rpm = 1500;
    // The internet link is on so that a reset would be possible; the empty resets list then shows
    // that the spent retry rules it out too.
    f.host.internet = true;
    f.host.leituras[0] = {false};
    f.enfileira("P\\A.CFG9");
    f.exec.ExecutaAgenda();
    EXPECT_EQ(f.host.lidos, (QList<int>{0, 1}));
    EXPECT_EQ(f.host.naoLidos, QList<int>{0});
    EXPECT_TRUE(f.host.resets.isEmpty());
    EXPECT_EQ(f.estados(), QStringList{"Não Lido"});
}

// The queued file is A.CFG9, but its entry points at row 0, a route. At 500 rpm that row's window
// of 1000 to 2000 postpones it; taking the window from the last row, which has none, would let the
// channels be read.
TEST(ExecucaoAgenda, RouteEntriesUseTheirOwnRowsWindow)
{
    Fixture f;
    f.agenda.linhas = {LinhaAgenda{}, LinhaAgenda{}};
    f.agenda.linhas[0].arquivo = "P\\R.ROTA8";
    f.agenda.linhas[0].rpmMin = "1000";
    f.agenda.linhas[0].rpmMax = "2000";
    f.agenda.linhas[0].adiar = "00:10:00";
    f.agenda.linhas[1].arquivo = "P\\B.CFG9";  // an unrelated last row without a window
    f.host.rpm = 500;
    f.enfileira("P\\A.CFG9", 0);
    f.exec.ExecutaAgenda();
    EXPECT_TRUE(f.host.lidos.isEmpty());
    EXPECT_EQ(f.agenda.linhas[0].restante, "00:10:00");
}

// The single retry belongs to the whole run, not to each channel. Channel 0 fails, is read again
// and succeeds; channel 1 then fails and is marked unread, although its script would have
// succeeded on a second try. If the address does not resolve, the reset is skipped but the retry
// still takes place.
TEST(ExecucaoAgenda, OneResetAndOneRetryOverTheInternetLink)
{
    for (const bool resolve : {true, false}) {
        Fixture f;
        f.host.internet = true;
        f.host.endereco = "coletor.test";
        // Stands in for name lookup so that no network is needed; a null QHostAddress means the
        // name was not found.
        f.exec.resolve = [resolve](const QString& nome) {
            return resolve && nome == "coletor.test" ? QHostAddress("127.0.0.9") : QHostAddress();
        };
        f.host.leituras[0] = {false, true};
        f.host.leituras[1] = {false, true};
        f.enfileira("P\\A.CFG9");
        f.exec.ExecutaAgenda();
        EXPECT_EQ(f.host.lidos, (QList<int>{0, 0, 1}));
        EXPECT_EQ(f.host.resets, resolve ? QList<QHostAddress>{QHostAddress("127.0.0.9")} : QList<QHostAddress>{});
        EXPECT_EQ(f.host.gravados, QList<int>{0});
        EXPECT_EQ(f.host.naoLidos, QList<int>{1});
        EXPECT_EQ(f.estados(), QStringList{"Não Lido"});
        EXPECT_EQ(f.host.salvos, 1);
    }
}

// The first failure keeps the head in the queue and the second removes it, so one bad entry cannot
// block those behind it. Two failed tries leave a single "Não Lido" row.
TEST(ExecucaoAgenda, HeadThatCannotBeOpenedLeavesAfterTwoTries)
{
    struct Caso { const char* nome; QString head; bool falha, semMudar; };
    const Caso casos[] = {
        {"missing", "P\\Falta.CFG9", false, false},
        {"outside the base", "..\\Fora.CFG9", false, false},
        {"refused", "P\\A.CFG9", true, false},
        {"another configuration left open", "P\\A.CFG9", false, true},
    };
    for (const Caso& k : casos) {
        Fixture f;
        f.host.abreFalha = k.falha;
        f.host.abreSemMudar = k.semMudar;
        // B starts out open and has two channels, so a run that carried on after the failed open
        // would read them and fill lidos.
        f.host.aberta = f.dir.filePath("P/B.CFG9");
        f.enfileira(k.head);
        f.enfileira("P\\B.CFG9");
        EXPECT_EQ(f.exec.ExecutaAgenda(), ExecucaoAgenda::Resultado::Falhou) << k.nome;
        EXPECT_EQ(f.agenda.fila.size(), 2) << k.nome << ": tried once more";
        EXPECT_EQ(f.exec.ExecutaAgenda(), ExecucaoAgenda::Resultado::Falhou) << k.nome;
        EXPECT_EQ(f.agenda.fila.size(), 1) << k.nome;
        EXPECT_TRUE(f.host.lidos.isEmpty()) << k.nome;
        EXPECT_EQ(f.host.salvos, 0) << k.nome;
        EXPECT_EQ(f.estados(), QStringList{"Não Lido"}) << k.nome;
        EXPECT_EQ(f.host.segurando, 0) << k.nome;
    }
}

TEST(ExecucaoAgenda, FindingsAreListedAndMailed)
{
    FormatSettingsScope formato('.', "dd/MM/yyyy", "HH:mm:ss");
    for (const bool ok : {true, false}) {
        Fixture f;
        f.emailOk = ok;
        f.agenda.email.enviar = true;
        f.host.canais = 1;
        // Each finding is six strings: channel, band, three values and the alarm. The twelve here
        // make two findings, hence two mails. In the status row the alarm moves ahead of the band.
        f.host.achados[0] = {"Mancal LA", "RMS", "7,25", "4,50", "7,10", "Alarme 2",
                             "Mancal LA", "Pico", "9,00", "5,00", "8,00", "Alarme 2"};
        f.enfileira("P\\A.CFG9");
        f.exec.ExecutaAgenda();
        ASSERT_EQ(f.emails.size(), 2);
        EXPECT_TRUE(f.emails[0].startsWith("Em 07/03/2024 09:05:03 o monitor P\\A.CFG9, canal Mancal LA detectou Alarme 2 na banda RMS."));
        EXPECT_TRUE(f.emails[1].contains("na banda Pico."));
        // A failed mail adds its own row right after the finding it belongs to, so two findings
        // give four rows.
        const QStringList esperado = ok ? QStringList{"Alarme 2", "Alarme 2"}
                                        : QStringList{"Alarme 2", "Falha no envio de email", "Alarme 2", "Falha no envio de email"};
        EXPECT_EQ(f.estados(), esperado);
        EXPECT_EQ(f.exec.status[0], (LinhaStatus{"07/03/2024 09:05:03", "P\\A.CFG9", "Mancal LA", "Alarme 2", "RMS", "7,25", "4,50", "7,10"}));
        // The run has to use up LStatus, or these strings would be taken again with the next
        // findings.
        EXPECT_TRUE(f.exec.LStatus.isEmpty());
    }
    // E-mail off: rows, no e-mail; English texts.
    Fixture f;
    // The mail text follows the host's Lingua, even though the fixture has set "pt" through
    // setLanguage.
    f.host.lingua = "en";
    f.host.canais = 1;
    f.agenda.email.enviar = true;
    f.host.achados[0] = {"C", "B", "1", "2", "3", "Alarme 1"};
    f.enfileira("P\\A.CFG9");
    f.exec.ExecutaAgenda();
    ASSERT_EQ(f.emails.size(), 1);
    EXPECT_TRUE(f.emails[0].startsWith("In "));
    f.agenda.email.enviar = false;
    f.enfileira("P\\A.CFG9");
    f.exec.ExecutaAgenda();
    EXPECT_EQ(f.emails.size(), 1);
    // Rows accumulate over runs: one from the mailed run and one from the run with mail off.
    EXPECT_EQ(f.estados(), (QStringList{"Alarme 1", "Alarme 1"}));
}

// With the gate closed a run returns Esperando before opening anything and keeps both entries.
// Each entry later gets its own run and its own save, even though both name the same file.
TEST(ExecucaoAgenda, WaitsForTheGateAndDoesNotReopen)
{
    Fixture f;
    f.host.livre = false;
    f.enfileira("P\\A.CFG9");
    f.enfileira("P\\A.CFG9");
    EXPECT_EQ(f.exec.ExecutaAgenda(), ExecucaoAgenda::Resultado::Esperando);
    EXPECT_EQ(f.host.aberturas, 0);
    f.host.livre = true;
    EXPECT_EQ(f.exec.ExecutaAgenda(), ExecucaoAgenda::Resultado::Executou);
    EXPECT_EQ(f.exec.ExecutaAgenda(), ExecucaoAgenda::Resultado::Executou);
    EXPECT_EQ(f.host.aberturas, 1) << "the same configuration is not opened again";
    EXPECT_EQ(f.host.salvos, 2);
    EXPECT_EQ(f.exec.ExecutaAgenda(), ExecucaoAgenda::Resultado::FilaVazia);

    // A pause stops the reading of further channels; what was read is saved.
    f.enfileira("P\\A.CFG9");
    // The two earlier runs have already recorded channels here, so the list is emptied before the
    // paused run.
    f.host.lidos.clear();
    f.host.leituras[0] = {true};
    int n = 0;
    // True on the first call only, so channel 0 is read and channel 1 is not.
    f.exec.rodando = [&n] { return n++ == 0; };
    f.exec.ExecutaAgenda();
    EXPECT_EQ(f.host.lidos, QList<int>{0});
    EXPECT_EQ(f.host.salvos, 3);
}
