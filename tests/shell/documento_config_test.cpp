// The configuration document: written from the channel windows, read back into them, save,
// save-as, the failure paths and the recent list.
#include "support/AbasTeste.h"
#include "support/ArquivosTeste.h"
#include "support/PrincipalConfigFake.h"

#include "core/Preferencias.h"
#include "platform/FormatSettings.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// A base folder <tmp>/Dados with the data folders Motor and Bomba, the sibling <tmp>/Dados2
// and a dashboard folder.
struct Base {
    // The folder is deleted together with this object, so a path taken from a Base is good only
    // while that Base lives. Several sessions made from one Base work on the same files and report
    // to the same msgs.
    QTemporaryDir tmp;
    ScriptedMessages msgs;
    QString raiz, base, motor, dashboard;
    Base()
    {
        // base ends in a slash and the other paths do not: the tests append a relative name
        // straight to base, but put "/" after motor and raiz.
        raiz = tmp.path();
        base = raiz + QStringLiteral("/Dados/");
        motor = base + QStringLiteral("Motor");
        dashboard = raiz + QStringLiteral("/Painel");
        // Dados2 begins with the name of the base folder, so a comparison of paths that ignores
        // the separator would take it for a part of Dados. The dashboard folder is only named
        // here, not created.
        for (const QString& p : {motor, base + QStringLiteral("Bomba"), raiz + QStringLiteral("/Dados2")})
            QDir().mkpath(p);
    }
    // Each call gives a new session without windows over the same files. The Intranet link, IP and
    // port are filled in because save-as refuses a configuration that lacks them; a test that
    // wants the refusal clears them again.
    std::unique_ptr<PrincipalConfigFake> principal()
    {
        auto p = std::make_unique<PrincipalConfigFake>(base);
        p->dashboard = dashboard;
        p->dados.diretorioDados = motor;
        p->conexao.Intranet = true;
        p->conexao.IP = QStringLiteral("192.168.0.20");
        p->conexao.Porta = QStringLiteral("9704");
        return p;
    }
    // A document of n channels named C0.. with one tab each.
    QString documento(const QString& nome, int n)
    {
        // This session ends with the method, so the caller is left with the file on disk and
        // shares no window or link state with the session that wrote it.
        auto p = principal();
        for (int i = 0; i < n; ++i)
            p->adicionaJanela(QStringLiteral("C%1").arg(i));
        TDocumentoConfig doc(*p);
        const QString caminho = motor + QLatin1Char('/') + nome;
        p->dados.nomeConfig = caminho;
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and do not
        // compile in a method that returns a QString. After a failure the caller still receives
        // the path.
        EXPECT_TRUE(doc.SalvaConfig(caminho, true));
        return caminho;
    }
};

// Three channels: velocity and acceleration tabs, bands with levels and excluded ranges,
// automatic bands and marks.
void preencheCanais(PrincipalConfigFake& p)
{
    // The windows get 2, 3 and 1 tabs, so windows read back in the wrong order or with a tab
    // missing show up in the counts already. The "ç" in the second name is there for the check of
    // the escapes in the file.
    p.adicionaJanela(QStringLiteral("Mancal LA"), 2);
    p.adicionaJanela(QStringLiteral("Acoplamento ç"), 3);
    p.adicionaJanela(QStringLiteral("Mancal LOA"), 1);
    int n = 0;
    for (auto& j : p.janelas) {
        // Channels are numbered from 1 while tabs count from 0; both numbers go to preencheAba,
        // which fills the tab.
        j->canal.nrCanal = ++n;
        for (size_t k = 0; k < j->abas.size(); ++k)
            preencheAba(*j->abas[k], n, int(k));
    }
}

} // namespace

// A round trip: one session fills and saves three channels through the dialog, the bytes of the
// file are checked, and a second session with different settings opens the file and is compared
// with the first. Both sessions stay alive to the end, because the comparison reads their windows
// side by side.
TEST(DocumentoConfig, TresCanaisSalvosELidosNumaNovaSessao)
{
    // The comma has to be in force before the save, since the file keeps numbers as text in the
    // user's format; the check for "4,50" depends on it.
    FormatSettingsScope escopo(QLatin1Char(','));
    Base b;
    auto p = b.principal();
    preencheCanais(*p);
    p->conexao.NOMEIP = QStringLiteral("ZR450");
    p->conexao.URL = QStringLiteral("servidor.exemplo/koru");
    p->conexao.Termometro = true;
    p->mudou = true;
    TDocumentoConfig doc(*p);
    const QString nome = b.motor + QStringLiteral("/Bomba.CFG9");
    // The next file dialog answers with this name. With nothing queued the dialog counts as
    // cancelled and the save returns false.
    p->dialogos.push_back(nome);
    ASSERT_TRUE(doc.MenuSalvaConfigClick());
    EXPECT_FALSE(p->mudou);
    // A recent entry is the path relative to the base folder, with "\" as separator and without
    // the extension.
    EXPECT_EQ(doc.ListaMenuArquivos, QStringList{QStringLiteral("Motor\\Bomba")});
    // The status document mirrors the place of the configuration: Motor/Bomba.CFG9 under the base
    // folder gives Motor/Bomba.json under the dashboard folder.
    EXPECT_EQ(p->alarmes, b.dashboard + QStringLiteral("/Motor/Bomba.json"));

    // Pure ASCII, escapes for "/" and "ç", real numbers with the user's decimals, "\" in paths.
    const QByteArray bytes = leArquivo(nome);
    // The cast matters: where char is signed, a byte of 0x80 or more is negative and would pass
    // the comparison without it.
    for (char c : bytes)
        ASSERT_TRUE(uchar(c) < 0x80);
    // In these raw strings the backslashes are the bytes of the file itself: the two in
    // "Motor\\Bomba.CFG9" are the JSON escape of a single one.
    EXPECT_TRUE(bytes.contains(R"("NomeConfig": "Motor\\Bomba.CFG9")")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(R"("Acoplamento \u00e7")"));
    EXPECT_TRUE(bytes.contains(R"("m\/s2")"));
    EXPECT_TRUE(bytes.contains(R"("URL": "servidor.exemplo\/koru")"));
    EXPECT_TRUE(bytes.contains(R"("4,50")"));
    Json raiz;
    ASSERT_TRUE(leJson(bytes, &raiz));
    // The keys are gathered in document order and compared as a list, so a key that moves fails
    // the test just as a missing one does.
    QStringList chaves;
    for (auto it = raiz.begin(); it != raiz.end(); ++it)
        chaves << QString::fromStdString(it.key());
    EXPECT_EQ(chaves, QStringList({"Internet", "Intranet", "USB", "IP", "NOMEIP", "URL", "Porta", "Versao",
                                   "NomeConfig", "Termometro", "Old_Wave", "Canais"}));
    EXPECT_EQ(raiz["Canais"].size(), 3u);
    // Each tab's trend document names the configuration.
    JsonDoc hist;
    // Window 1, tab 2 is the last tab of the only channel with three, so the save must have gone
    // past the first tab and the first window to reach it.
    ASSERT_TRUE(hist.load(p->aba(1, 2).NomeHistorico));
    EXPECT_EQ(hist.string(QStringLiteral("NomeConfig")), QStringLiteral("Motor\\Bomba.CFG9"));

    // A new session, with its own link settings and a window of its own.
    auto q = b.principal();
    // Link settings are reset and the data folder is set to Bomba, so the equal values found after
    // the opening can only have come from the document.
    q->conexao = TConexaoConfig{};
    q->adicionaJanela(QStringLiteral("Outro"));
    q->dados.diretorioDados = b.base + QStringLiteral("Bomba");
    TDocumentoConfig novo(*q);
    ASSERT_TRUE(novo.AbreConfig(nome));
    EXPECT_TRUE(b.msgs.texts().isEmpty()) << b.msgs.texts().join(QLatin1Char('|')).toStdString();
    // The "nova 0" was logged by adicionaJanela above, not by the opening. The opening reuses that
    // window ("le 0") and creates only 1 and 2, each one read before the next is created.
    EXPECT_EQ(q->eventos, QStringList({"nova 0", "le 0", "nova 1", "le 1", "nova 2", "le 2"}));
    EXPECT_EQ(q->NomeConfig(), nome);
    // Opening a document also selects its folder as the data folder: Bomba before, Motor after.
    EXPECT_EQ(q->DiretorioDados(), b.motor);
    EXPECT_EQ(q->alarmes, p->alarmes);
    EXPECT_FALSE(q->abrindo);
    EXPECT_EQ(q->aberturas, 1);
    EXPECT_TRUE(q->conexao.Intranet);
    EXPECT_EQ(q->conexao.IP, p->conexao.IP);
    EXPECT_EQ(q->conexao.NOMEIP, p->conexao.NOMEIP);
    EXPECT_EQ(q->conexao.URL, p->conexao.URL);
    EXPECT_EQ(q->conexao.Porta, p->conexao.Porta);
    EXPECT_TRUE(q->conexao.Termometro);
    // The audio folder is named after the document without its extension and ends in a slash:
    // Motor/Bomba.CFG9 gives Motor/Bomba/.
    EXPECT_EQ(q->janela(1).enderArquivoAudio, b.motor + QStringLiteral("/Bomba/"));
    ASSERT_EQ(q->janelas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        JanelaFake& o = *p->janelas[i];
        JanelaFake& n = *q->janelas[i];
        EXPECT_EQ(n.canal.nome, o.canal.nome);
        // An ASSERT, since the loop below indexes both tab lists with the count of the first
        // session.
        ASSERT_EQ(n.abas.size(), o.abas.size());
        for (size_t k = 0; k < o.abas.size(); ++k)
            comparaAbas(*n.abas[k], *o.abas[k]);
    }
}

// Opening a document of three channels over five windows reads into windows 0 to 2 in place and
// then closes the surplus from the end. Going downwards keeps the indexes of the windows still to
// be closed valid: closing 3 first would turn window 4 into window 3.
TEST(DocumentoConfig, JanelasReusadasEAsQueSobramFechadasDaUltima)
{
    Base b;
    const QString tres = b.documento(QStringLiteral("Tres.CFG9"), 3);
    auto p = b.principal();
    for (int i = 0; i < 5; ++i)
        p->adicionaJanela(QStringLiteral("J%1").arg(i));
    // adicionaJanela logs events too, so the log is emptied to leave only those of the opening.
    p->eventos.clear();
    TDocumentoConfig doc(*p);
    ASSERT_TRUE(doc.AbreConfig(tres));
    EXPECT_EQ(p->eventos, QStringList({"le 0", "le 1", "le 2", "fecha 4", "fecha 3"}));
    EXPECT_EQ(p->janela(2).canal.nome, QStringLiteral("C2"));

    // A window that refuses to close stays; the one below it still closes.
    for (int i = 3; i < 5; ++i)
        p->adicionaJanela(QStringLiteral("J%1").arg(i));
    // Three windows were left and two were added, so there are five again. Window 4 refuses and
    // logs nothing, window 3 closes, and four remain.
    p->recusaFechar = {4};
    p->eventos.clear();
    ASSERT_TRUE(doc.AbreConfig(tres));
    EXPECT_EQ(p->eventos, QStringList({"le 0", "le 1", "le 2", "fecha 3"}));
    EXPECT_EQ(p->QuantidadeJanelas(), 4);

    // A document without "Canais" reads no element and closes every window.
    p->recusaFechar.clear();
    // The refusal is lifted first, otherwise a window could stay open and the count would not
    // reach zero.
    const QString semCanais = b.motor + QStringLiteral("/Vazio.CFG9");
    escreveArquivo(semCanais, R"({"USB": true})");
    ASSERT_TRUE(doc.AbreConfig(semCanais));
    EXPECT_EQ(p->QuantidadeJanelas(), 0);
}

// A document that does not parse must leave the session as it was: name, data folder, status
// document and the target of the next save. If the name changed before the parsing succeeded, that
// save would write the old windows over the damaged file.
TEST(DocumentoConfig, DocumentoCorrompidoDeixaTudoComoEstava)
{
    Base b;
    const QString bom = b.documento(QStringLiteral("Bom.CFG9"), 1);
    const QString ruim = b.base + QStringLiteral("Bomba/Ruim.CFG9");
    // The text breaks off inside the first channel, after a valid "USB" and a channel name, so a
    // reader that applied values while parsing would already have changed the session.
    const QByteArray danificado = R"({"USB": true, "Canais": [{"Nome": "X", )";
    escreveArquivo(ruim, danificado);

    auto p = b.principal();
    TDocumentoConfig doc(*p);
    ASSERT_TRUE(doc.AbreConfig(bom));
    // This puts the good document at index 0 and the append below puts the damaged one at index 1,
    // the index that AbreRecenteClick gets further down.
    doc.AtualizaRecentes();
    doc.ListaMenuArquivos.append(doc.NomeRecente(ruim));
    const QString alarmes = p->alarmes;
    b.msgs.clear();

    QString motivo;
    // The reason goes to the caller through the second argument and is also shown to the user, in
    // exactly one message.
    EXPECT_FALSE(doc.AbreConfig(ruim, &motivo));
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("Arquivo Corrompido")));
    EXPECT_EQ(b.msgs.texts().size(), 1);
    EXPECT_FALSE(p->abrindo);
    EXPECT_EQ(p->NomeConfig(), bom);
    EXPECT_EQ(p->DiretorioDados(), b.motor);
    EXPECT_EQ(p->alarmes, alarmes);
    // Through the recent list too.
    EXPECT_FALSE(doc.AbreRecenteClick(1));
    EXPECT_EQ(p->NomeConfig(), bom);
    // The next save goes to the document the windows came from.
    ASSERT_TRUE(doc.actSalvaConfigExecute());
    // Unchanged bytes prove that the save went to the good document, which is still the open one.
    EXPECT_EQ(leArquivo(ruim), danificado);
    EXPECT_EQ(b.msgs.last(), QStringLiteral("Configuração Salva"));
}

// Each refused opening gives one message with the advice about the base folder and leaves windows,
// name and opening flag alone. A missing file, a folder and an empty name count as not found; an
// existing file that resolves to a place outside the base folder gets the other text.
TEST(DocumentoConfig, AberturaRecusadaForaDaBaseOuSemArquivo)
{
    Base b;
    const QString bom = b.documento(QStringLiteral("Bom.CFG9"), 1);
    // The files outside are copies of a valid document, so only their place can be the cause of
    // the refusal.
    QFile::copy(bom, b.raiz + QStringLiteral("/Dados2/Bom.CFG9"));
    QDir().mkpath(b.raiz + QStringLiteral("/Fora"));
    QFile::copy(bom, b.raiz + QStringLiteral("/Fora/Bom.CFG9"));
    // By its text a path through this link lies in the base folder, but it leads to Fora. The
    // check has to resolve links and not only compare names.
    QFile::link(b.raiz + QStringLiteral("/Fora"), b.base + QStringLiteral("atalho"));
    const QString fora = QStringLiteral("Esse arquivo não está no Diretório Base");
    const QString ausente = QStringLiteral("Diretório não encontrado.");
    struct Caso { QString nome; QString mensagem; };
    const Caso casos[] = {
        {b.motor + QStringLiteral("/Nenhum.CFG9"), ausente},
        {b.motor, ausente},
        {QString(), ausente},
        {b.raiz + QStringLiteral("/Dados2/Bom.CFG9"), fora},
        {b.base + QStringLiteral("../Dados2/Bom.CFG9"), fora},
        {b.base + QStringLiteral("atalho/Bom.CFG9"), fora},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        auto p = b.principal();
        p->adicionaJanela(QStringLiteral("Aberta"));
        // A marker value: if the name is still "antes" after the call, the refused opening did not
        // write to it.
        p->dados.nomeConfig = QStringLiteral("antes");
        TDocumentoConfig doc(*p);
        b.msgs.clear();
        EXPECT_FALSE(doc.AbreConfig(c.nome));
        ASSERT_EQ(b.msgs.texts().size(), 1);
        EXPECT_TRUE(b.msgs.last().startsWith(c.mensagem)) << b.msgs.last().toStdString();
        EXPECT_TRUE(b.msgs.last().contains(QStringLiteral("Verifique o diretório base em Preferências")));
        EXPECT_EQ(p->NomeConfig(), QStringLiteral("antes"));
        EXPECT_EQ(p->QuantidadeJanelas(), 1);
        EXPECT_FALSE(p->abrindo);
    }

    // In the user's language.
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    setLanguage(QStringLiteral("en"));
    // The language is shared by the whole test program. The guard puts Portuguese back even if an
    // assertion leaves the test early; without it, later tests that compare Portuguese texts would
    // fail.
    const auto pt = qScopeGuard([] { setLanguage(QStringLiteral("pt")); });
    auto p = b.principal();
    TDocumentoConfig doc(*p);
    EXPECT_FALSE(doc.AbreConfig(b.raiz + QStringLiteral("/Dados2/Bom.CFG9")));
    EXPECT_EQ(b.msgs.last(), QStringLiteral("This file is not in the Base Folder\nCheck the base folder in Preferences\n"
                                            "Configuration files must be located\n"
                                            "in the same folder where the signals will be saved"));
}

// The link keys are read in an order fixed by the reader, not by the file, and the reading stops
// at the first key that is missing or of the wrong type. Values applied before that point stay,
// later ones keep their old state, and the opening as a whole still succeeds.
TEST(DocumentoConfig, ChavesDaConexaoLidasAteAPrimeiraQueFalta)
{
    Base b;
    struct Caso {
        const char* json;
        std::function<void(const TConexaoConfig&)> confere;
    };
    // Before each opening: USB on, IP "1.2.3.4", thermometer down, old wave on.
    const Caso casos[] = {
        {R"({"Internet": true, "Intranet": false, "USB": false, "IP": "10.0.0.5", "NOMEIP": "N", "URL": "u",
             "Porta": "40", "Termometro": false, "Old_Wave": false})",
         [](const TConexaoConfig& c) {
             EXPECT_TRUE(c.Internet);
             EXPECT_FALSE(c.USB);
             EXPECT_EQ(c.IP, QStringLiteral("10.0.0.5"));
             EXPECT_EQ(c.NOMEIP, QStringLiteral("N"));
             EXPECT_FALSE(c.Termometro);
             EXPECT_FALSE(c.Old_Wave);
         }},
        // Without "USB" no link key is applied and the two switches keep their state.
        {R"({"Internet": true, "IP": "10.0.0.5", "URL": "u", "Porta": "40"})",
         [](const TConexaoConfig& c) {
             // The document does say "Internet": true, and says it first, but "USB" is read before
             // it and is missing, so nothing is applied.
             EXPECT_FALSE(c.Internet);
             EXPECT_TRUE(c.USB);
             EXPECT_EQ(c.IP, QStringLiteral("1.2.3.4"));
             EXPECT_TRUE(c.Termometro);
             EXPECT_TRUE(c.Old_Wave);
         }},
        // Every link key but no switches: the thermometer up, old wave off.
        {R"({"USB": false, "URL": "", "Intranet": true, "Internet": false, "IP": "10.0.0.5", "Porta": "40",
             "NOMEIP": ""})",
         [](const TConexaoConfig& c) {
             EXPECT_TRUE(c.Intranet);
             // Here the link keys are complete, so the reading gets as far as the switches, and a
             // switch that is absent is turned off. Compare the case without "USB", where they
             // keep their state.
             EXPECT_FALSE(c.Termometro);
             EXPECT_FALSE(c.Old_Wave);
         }},
        // An ill-typed "IP" ends the reading there.
        {R"({"USB": false, "URL": "x", "Intranet": true, "Internet": false, "IP": {}, "Porta": "40", "NOMEIP": "N",
             "Termometro": false})",
         [](const TConexaoConfig& c) {
             // Intranet and URL come before "IP" in the reading order, so they are applied and not
             // taken back when "IP" turns out to be an object.
             EXPECT_TRUE(c.Intranet);
             EXPECT_EQ(c.URL, QStringLiteral("x"));
             EXPECT_EQ(c.IP, QStringLiteral("1.2.3.4"));
             EXPECT_TRUE(c.Porta.isEmpty());
             // The document sets "Termometro" to false, but the reading ended at "IP", so the
             // earlier true stays.
             EXPECT_TRUE(c.Termometro);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.json);
        const QString nome = b.motor + QStringLiteral("/Link.CFG9");
        escreveArquivo(nome, c.json);
        auto p = b.principal();
        p->conexao = TConexaoConfig{};
        // The starting values differ from those in the documents, so that a value that was kept
        // can be told from one that was applied.
        p->conexao.USB = true;
        p->conexao.IP = QStringLiteral("1.2.3.4");
        p->conexao.Termometro = p->conexao.Old_Wave = true;
        TDocumentoConfig doc(*p);
        ASSERT_TRUE(doc.AbreConfig(nome));
        c.confere(p->conexao);
    }
}

// Save-as checks the folder, the windows, the link, the channel names and the repeated tabs before
// it shows the dialog. Each case makes one of these fail, or none, and the test then looks at
// either the message or the name the dialog proposes.
TEST(DocumentoConfig, SalvarComoVerificaAntesDoDialogo)
{
    Base b;
    struct Caso {
        QString nome;
        std::function<void(PrincipalConfigFake&)> prepara;
        QString mensagem;  // the refusal, or empty when the dialog shows
        QString proposta;  // the file name the dialog proposes
    };
    // The blanks around the name are deliberate: the proposal "Ponto Mancal.CFG9" shows that they
    // are trimmed.
    const auto umCanal = [](PrincipalConfigFake& p) { p.adicionaJanela(QStringLiteral(" Mancal ")); };
    const std::vector<Caso> casos = {
        {"na pasta base",
         [&](PrincipalConfigFake& p) {
             umCanal(p);
             p.dados.diretorioDados = b.base;
         },
         QStringLiteral("Defina um Diretório de Dados\nou um Diretório Base"), {}},
        {"sem janelas", [](PrincipalConfigFake&) {}, QStringLiteral("Crie pelo menos uma janela de Leitura"), {}},
        {"sem porta",
         [&](PrincipalConfigFake& p) {
             umCanal(p);
             p.conexao.Porta.clear();
         },
         QStringLiteral("Defina uma Porta de Comunicação"), {}},
        {"intranet sem endereço",
         [&](PrincipalConfigFake& p) {
             umCanal(p);
             // An all-zero address counts as none, and the refusal has the same text as the one
             // for a missing port.
             p.conexao.IP = QStringLiteral("0.0.0.0");
         },
         QStringLiteral("Defina uma Porta de Comunicação"), {}},
        {"máquina virtual sem porta",
         [&](PrincipalConfigFake& p) {
             umCanal(p);
             p.conexao.Porta.clear();
             // With a virtual machine the port is not required: the same empty port that was
             // refused above now lets the dialog show.
             p.conexao.MaquinaVirtual = true;
         },
         {}, QStringLiteral("Ponto Mancal.CFG9")},
        {"canal sem nome",
         [&](PrincipalConfigFake& p) {
             umCanal(p);
             // A name of blanks only counts as empty. The message names the channel by its
             // caption, hence the doubled "Canal Canal 2".
             p.adicionaJanela(QStringLiteral("  ")).canal.nrCanalCaption = QStringLiteral("Canal 2");
         },
         QStringLiteral("Defina um Nome para o Canal Canal 2"), {}},
        {"abas repetidas",
         [&](PrincipalConfigFake& p) {
             // Both tabs keep the settings they were created with, so they are equal and count as
             // repeated. The message carries the channel number, 5, and not the position of the
             // window.
             p.adicionaJanela(QStringLiteral("A"), 2).canal.nrCanal = 5;
         },
         QStringLiteral("Configuração Repetida! para o canal 5"), {}},
        {"duas janelas", [&](PrincipalConfigFake& p) { umCanal(p); umCanal(p); }, {}, QStringLiteral("*.CFG9")},
        {"documento aberto",
         [&](PrincipalConfigFake& p) {
             umCanal(p);
             p.dados.nomeConfig = b.motor + QStringLiteral("/Aberto.CFG9");
         },
         {}, QStringLiteral("Aberto.CFG9")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        auto p = b.principal();
        c.prepara(*p);
        TDocumentoConfig doc(*p);
        b.msgs.clear();
        // No answer is queued, so the result is false in every case and proves nothing by itself;
        // the messages and the proposals tell a refusal from a cancelled dialog.
        EXPECT_FALSE(doc.MenuSalvaConfigClick());  // refused, or the dialog cancelled
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(b.msgs.texts().isEmpty());
            // The dialog starts in the data folder. The proposed name is that of the open document
            // if there is one, else it is built from the channel name for a single window, and is
            // the bare pattern for several.
            EXPECT_EQ(p->propostas, QStringList({b.motor, c.proposta}));
        } else {
            EXPECT_EQ(b.msgs.texts(), QStringList{c.mensagem});
            EXPECT_TRUE(p->propostas.isEmpty());
        }
    }
}

// The target chosen in the dialog is checked again, as the user can move to another folder there.
// The base folder itself, its sibling and a path that climbs out with ".." are refused with one
// message and without a file.
TEST(DocumentoConfig, SalvarComoSoDentroDeUmaPastaDeDados)
{
    Base b;
    auto p = b.principal();
    p->adicionaJanela(QStringLiteral("Mancal"));
    TDocumentoConfig doc(*p);
    for (const QString& alvo : {b.base + QStringLiteral("Na Base.CFG9"), b.raiz + QStringLiteral("/Dados2/X.CFG9"),
                                b.base + QStringLiteral("Motor/../../Dados2/Y.CFG9")}) {
        SCOPED_TRACE(alvo.toStdString());
        b.msgs.clear();
        p->dialogos.push_back(alvo);
        EXPECT_FALSE(doc.MenuSalvaConfigClick());
        EXPECT_EQ(b.msgs.texts().size(), 1);
        EXPECT_TRUE(p->NomeConfig().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(alvo));
    }
    // A name that the file system cannot hold, with its extension, is refused with the reason.
    const QString longo(251, QLatin1Char('N'));
    b.msgs.clear();
    p->dialogos.push_back(b.base + QStringLiteral("Bomba/") + longo);
    EXPECT_FALSE(doc.MenuSalvaConfigClick());
    // The extension is added before the length is checked: 251 + 5 = 256 characters, one more than
    // the 255 that common file systems allow.
    EXPECT_EQ(b.msgs.texts(), QStringList{tr_("Nome inválido") + QLatin1Char('\n') + motivoNomeLongo(longo + QStringLiteral(".CFG9"))});
    EXPECT_TRUE(p->NomeConfig().isEmpty());
    // The refused name pointed to Bomba, yet the data folder is still Motor.
    EXPECT_EQ(p->DiretorioDados(), b.motor);
    // A name without the extension takes it; the chosen folder is selected before the tabs
    // build their names.
    p->dialogos.push_back(b.base + QStringLiteral("Bomba/Nova"));
    ASSERT_TRUE(doc.MenuSalvaConfigClick());
    EXPECT_EQ(p->NomeConfig(), b.base + QStringLiteral("Bomba/Nova.CFG9"));
    EXPECT_EQ(p->DiretorioDados(), b.base + QStringLiteral("Bomba"));
    // The tab's folder starts with the newly chosen folder and then the channel name. Had the tabs
    // built their names before Bomba was selected, the path would still lead to Motor.
    EXPECT_TRUE(p->aba(0, 0).DiretorioDeDados.startsWith(b.base + QStringLiteral("Bomba/Mancal/")));
    EXPECT_TRUE(QFileInfo::exists(p->aba(0, 0).NomeHistorico));
}

TEST(DocumentoConfig, GravacaoQueFalhaEAvisadaEMantemAlteracoes)
{
    Base b;
    auto p = b.principal();
    p->adicionaJanela(QStringLiteral("Mancal"));
    TDocumentoConfig doc(*p);

    // No open document: nothing is written, nothing is said.
    EXPECT_FALSE(doc.actSalvaConfigExecute());
    EXPECT_TRUE(b.msgs.texts().isEmpty());

    // The target cannot be written (a folder stands in its place).
    const QString pasta = b.motor + QStringLiteral("/Pasta.CFG9");
    // A folder with the name of the target makes the write fail whatever rights the user running
    // the test has.
    QDir().mkpath(pasta);
    p->dados.nomeConfig = pasta;
    p->mudou = true;
    EXPECT_FALSE(doc.actSalvaConfigExecute());
    // The change flag must survive a failed save, since the edits exist only in the windows.
    EXPECT_TRUE(p->mudou);
    ASSERT_EQ(b.msgs.texts().size(), 1);
    EXPECT_TRUE(b.msgs.last().startsWith(QStringLiteral("Erro ao salvar arquivo")));

    // A channel object that cannot be made: the document is not written.
    const QString nome = b.motor + QStringLiteral("/Bomba.CFG9");
    p->dados.nomeConfig = nome;
    // Makes the object of channel 0 fail. The document must then not appear at all, rather than be
    // written without that channel.
    p->falhaCanal = 0;
    b.msgs.clear();
    EXPECT_FALSE(doc.actSalvaConfigExecute());
    EXPECT_FALSE(QFileInfo::exists(nome));
    EXPECT_TRUE(p->mudou);
    EXPECT_FALSE(b.msgs.texts().contains(QStringLiteral("Configuração Salva")));

    // Save-as that fails puts the open document and the folder back.
    p->falhaCanal = 0;
    p->dados.nomeConfig = QString();
    p->dialogos.push_back(b.base + QStringLiteral("Bomba/Nova.CFG9"));
    EXPECT_FALSE(doc.MenuSalvaConfigClick());
    EXPECT_TRUE(p->NomeConfig().isEmpty());
    // The save had to select Bomba before it could build the tabs, so a failure has to undo that
    // selection as well as the document name.
    EXPECT_EQ(p->DiretorioDados(), b.motor);
    EXPECT_TRUE(doc.ListaMenuArquivos.isEmpty());
}

TEST(DocumentoConfig, ListaDeRecentes)
{
    Base b;
    auto p = b.principal();
    TDocumentoConfig doc(*p);
    // Twelve documents go through a list that holds ten: C11 ends up first, and C0 and C1, the
    // oldest, drop out.
    for (int i = 0; i < 12; ++i) {
        p->dados.nomeConfig = b.motor + QStringLiteral("/C%1.CFG9").arg(i);
        doc.AtualizaRecentes();
    }
    ASSERT_EQ(doc.ListaMenuArquivos.size(), 10);
    EXPECT_EQ(doc.ListaMenuArquivos.first(), QStringLiteral("Motor\\C11"));
    EXPECT_EQ(doc.ListaMenuArquivos.last(), QStringLiteral("Motor\\C2"));
    // Again the same document: to the head, not twice; an entry stored with "/" is the same.
    doc.ListaMenuArquivos[3] = QStringLiteral("Motor/C8");
    // Index 3 holds C8 (C11, C10, C9, C8), now stored with "/". The lower-case extension makes no
    // difference, because entries are kept without one; the old entry is recognised and moved, so
    // the size stays ten.
    p->dados.nomeConfig = b.motor + QStringLiteral("/C8.cfg9");
    doc.AtualizaRecentes();
    EXPECT_EQ(doc.ListaMenuArquivos.size(), 10);
    EXPECT_EQ(doc.ListaMenuArquivos.first(), QStringLiteral("Motor\\C8"));
    EXPECT_EQ(doc.ListaMenuArquivos.count(QStringLiteral("Motor\\C8")), 1);
    // Outside the base folder with "..\" steps.
    p->dados.nomeConfig = b.raiz + QStringLiteral("/Dados2/Fora.CFG9");
    doc.AtualizaRecentes();
    EXPECT_EQ(doc.ListaMenuArquivos.first(), QStringLiteral("..\\Dados2\\Fora"));

    // Opening from the list (an extension in lower case is found) leaves the list unchanged;
    // opening through the dialog puts the document first.
    const QString minusculo = b.documento(QStringLiteral("Minusculo.cfg9"), 1);
    const QString outro = b.documento(QStringLiteral("Outro.CFG9"), 1);
    doc.ListaMenuArquivos = {QStringLiteral("Motor\\Outro"), QStringLiteral("Motor\\Minusculo")};
    // The entry has no extension, so the opening has to find the file that ends in ".cfg9" and not
    // assume ".CFG9".
    ASSERT_TRUE(doc.AbreRecenteClick(1));
    EXPECT_EQ(p->NomeConfig(), minusculo);
    EXPECT_EQ(doc.ListaMenuArquivos, QStringList({"Motor\\Outro", "Motor\\Minusculo"}));
    // The list has two entries, so 2 is one past the end; this index and a negative one are
    // refused.
    EXPECT_FALSE(doc.AbreRecenteClick(2));
    EXPECT_FALSE(doc.AbreRecenteClick(-1));
    p->dialogos.push_back(minusculo);
    ASSERT_TRUE(doc.actAbreConfigExecute());
    EXPECT_EQ(doc.ListaMenuArquivos, QStringList({"Motor\\Minusculo", "Motor\\Outro"}));
    EXPECT_EQ(p->NomeConfig(), minusculo);
    (void)outro;
}

// Creating a tab for a point that already has a trend document must adopt the rows on disk. Saving
// the empty trend of the new tab over them would lose the earlier measurements.
TEST(DocumentoConfig, AbaNovaSobreHistoricoExistenteGuardaAsLinhas)
{
    FormatSettingsScope escopo(QLatin1Char('.'));
    Base b;
    // History of a point "Mancal" that an earlier configuration measured.
    const QString nome = b.motor + QStringLiteral("/Mancal/V 1kHz 8k/V 1kHz 8k.HST9");
    JsonDoc antigo;
    for (const char* data : {"44562.4375", "44563.5"}) {
        Json linha = Json::array({data, true, "1500", "20"});
        for (int k = 0; k < NumeroBandas; ++k)
            linha.push_back("1.25");
        // The "[]" in the path appends to the array, so the two passes leave two rows.
        // "NomeConfig" is not set, so its value after the save comes from the save.
        antigo.put(QStringLiteral("Data[]"), linha);
    }
    QDir().mkpath(QFileInfo(nome).absolutePath());
    ASSERT_TRUE(antigo.save(nome));

    // A new window for that point, saved under a new configuration.
    auto p = b.principal();
    p->adicionaJanela(QStringLiteral("Mancal"));
    TDocumentoConfig doc(*p);
    p->dialogos.push_back(b.motor + QStringLiteral("/Nova.CFG9"));
    ASSERT_TRUE(doc.MenuSalvaConfigClick());
    // Confirms that the new tab uses the very file prepared above; otherwise the row counts below
    // would say nothing about old data.
    ASSERT_EQ(p->aba(0, 0).NomeHistorico, nome);
    JsonDoc depois;
    ASSERT_TRUE(depois.load(nome));
    EXPECT_EQ(depois.root()["Data"].size(), 2u);
    EXPECT_EQ(depois.string(QStringLiteral("NomeConfig")), QStringLiteral("Motor\\Nova.CFG9"));
    // The rows are in the tab's memory too, not only in the file, so the next save from this tab
    // starts from both.
    EXPECT_EQ(p->aba(0, 0).LinhasDadosTendencia(), 2);
}

// A document opens at most 64 tabs in a window and 256 in all; what lies beyond is named in the
// one warning of the opening.
TEST(DocumentoConfig, AbasLimitadas)
{
    // Builds the document directly as JSON, with empty objects as tabs, because going through real
    // windows would be slow and subject to the limits under test.
    const auto documento = [](int canais, int abas) {
        Json lista = Json::array();
        for (int i = 0; i < canais; ++i) {
            Json c = Json::object();
            c["Nome"] = QStringLiteral("C%1").arg(i).toStdString();
            c["Abas"] = Json::array();
            for (int k = 0; k < abas; ++k)
                c["Abas"].push_back(Json::object());
            lista.push_back(std::move(c));
        }
        Json raiz = Json::object();
        raiz["Canais"] = std::move(lista);
        return QByteArray::fromStdString(raiz.dump());
    };
    // The limits worked out: 8000 - 64 = 7936 tabs left over; 256 / 64 = 4 full windows, so 255 -
    // 4 = 251 are not opened; three windows of 64 make 192, below 256, so each loses only 100 - 64
    // = 36; four windows of 60 make 240, which leaves 16 for the fifth and 60 - 16 = 44 out.
    const struct {
        int canais, abas;
        std::vector<size_t> abertas;
        const char* aviso;
    } casos[] = {
        {1, 8000, {64}, "Janela 1: 7936 abas não abertas (no máximo 64 por janela, 256 no documento)"},
        {255, 64, {64, 64, 64, 64}, "251 janelas não abertas (no máximo 256 abas no documento)"},
        {3, 100, {64, 64, 64}, "Janela 3: 36 abas não abertas"},
        {5, 60, {60, 60, 60, 60, 16}, "Janela 5: 44 abas não abertas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        // A new Base for each case starts with an empty message list, which the count of exactly
        // one warning relies on.
        Base b;
        const QString nome = b.motor + QStringLiteral("/Muitas.CFG9");
        ASSERT_TRUE(escreveArquivo(nome, documento(c.canais, c.abas)));
        auto p = b.principal();
        TDocumentoConfig doc(*p);
        ASSERT_TRUE(doc.AbreConfig(nome));
        ASSERT_EQ(p->janelas.size(), c.abertas.size());
        for (size_t i = 0; i < c.abertas.size(); ++i)
            EXPECT_EQ(p->janela(int(i)).abas.size(), c.abertas[i]) << i;
        ASSERT_EQ(b.msgs.texts().size(), 1);
        // Only a part of the text is looked for, since one warning can name several windows: with
        // three channels of 100 tabs every window exceeds its limit.
        EXPECT_TRUE(b.msgs.last().contains(QString::fromUtf8(c.aviso))) << b.msgs.last().toStdString();
    }
}
