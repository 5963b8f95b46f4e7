/*
 * Turns open channel windows into a JSON configuration document and a document back into windows,
 * working on the main window only through IPrincipalConfig. Saving in place and save-as both end
 * in SalvaConfig, which builds the whole JSON tree in memory before it writes. Opening from the
 * dialog or the recent list ends in AbreConfig, which reads the file completely before it replaces
 * the open state, then hands the channels to LeCanais. The two directions share m_ilegivel, the
 * mark on a document that did not read, and the open document's name held by the main window. That
 * name must be set before SalvaConfig or AtualizaRecentes runs, because both read it back.
 */
#include "shell/DocumentoConfig.h"

#include "core/Geral.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "shell/DashBoard.h"
#include "shell/PortaoExterno.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace koru {

namespace {

const QString ExtensaoConfig = QStringLiteral(".CFG9");

bool terminaComExtensao(const QString& nome) { return nome.endsWith(ExtensaoConfig, Qt::CaseInsensitive); }

QString semExtensao(QString nome)
{
    // The match ignores case and the cut goes by length, so "Bomba.cfg9" also gives "Bomba"; a
    // name without the extension comes back unchanged.
    if (terminaComExtensao(nome))
        nome.chop(ExtensaoConfig.size());
    return nome;
}

// An absolute, clean path with '/' separators.
QString caminhoLocal(QString nome)
{
    // Replaced before QFileInfo sees the name, since outside Windows Qt takes a backslash as an
    // ordinary character. cleanPath then resolves ".." steps, so the base-folder checks see where
    // the file really lies.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QFileInfo(nome).absoluteFilePath());
}

// The link keys in the order they are applied; a missing or ill-typed key ends the reading
// there, and what follows it keeps its state.
void leConexao(const Json& raiz, TConexaoConfig& c)
{
    const auto booleano = [&](const char* chave, bool& alvo) {
        const Json* v = membro(raiz, chave);
        return v && JsonDoc::asBoolean(*v, &alvo);
    };
    const auto texto = [&](const char* chave, QString& alvo) {
        const Json* v = membro(raiz, chave);
        return v && JsonDoc::asText(*v, &alvo);
    };
    // The && chain does the stopping: with "IP" missing, USB, URL, Intranet and Internet are
    // already applied, while Porta, NOMEIP and the two switches below are not looked at.
    if (!(booleano("USB", c.USB) && texto("URL", c.URL) && booleano("Intranet", c.Intranet)
          && booleano("Internet", c.Internet) && texto("IP", c.IP) && texto("Porta", c.Porta)
          && texto("NOMEIP", c.NOMEIP)))
        return;
    // Absent, the thermometer button is up and the old-wave switch off.
    for (auto [chave, alvo] : {std::pair{"Termometro", &c.Termometro}, std::pair{"Old_Wave", &c.Old_Wave}}) {
        // Only a missing key resets its switch. A value that is present but refused ends the
        // function, so a bad "Termometro" also leaves Old_Wave as it was.
        if (!membro(raiz, chave))
            *alvo = false;
        else if (!booleano(chave, *alvo))
            return;
    }
}

} // namespace

bool ConexaoUsavel(const TConexaoConfig& c)
{
    if (c.MaquinaVirtual || c.USB)
        return true;
    return (!c.Internet || !c.URL.trimmed().isEmpty()) && (!c.Intranet || c.IP.trimmed() != QLatin1String("0.0.0.0"))
           && !c.Porta.trimmed().isEmpty();
}

int LeCanais(IJanelasConfig& janelas, const Json* canais, const QString& enderArquivoAudio, QStringList& avisos)
{
    // lidos is both the count of elements read and the index of the next window; abas is the
    // running total of tabs granted so far.
    int lidos = 0, abas = 0;
    if (canais && canais->is_array()) {
        for (const Json& canal : *canais) {
            // A window holds one tab at least, and the tabs of the document are bounded.
            const Json* lista = canal.is_object() ? membro(canal, "Abas") : nullptr;
            const int pedidas = std::max(1, lista && lista->is_array() ? int(lista->size()) : 0);
            // With 250 tabs granted, min(64, 256 - 250) leaves 6 for this window. After four
            // windows of 64 nothing is left and the reading ends, the warning counting this
            // element and those after it.
            const int cabem = std::min(MaxAbasJanela, MaxAbasDocumento - abas);
            if (cabem <= 0) {
                avisos << tr_("%1 janelas não abertas (no máximo %2 abas no documento)")
                              .arg(int(canais->size()) - lidos)
                              .arg(MaxAbasDocumento);
                break;
            }
            // Windows already open are reused by index; a new one is made only when the elements
            // outnumber them.
            if (janelas.QuantidadeJanelas() < lidos + 1 && !janelas.NovaJanela())
                break;  // no window for this element, nor for the next ones
            Json cortado;
            if (pedidas > cabem) {
                avisos << tr_("Janela %1: %2 abas não abertas (no máximo %3 por janela, %4 no documento)")
                              .arg(lidos + 1)
                              .arg(pedidas - cabem)
                              .arg(MaxAbasJanela)
                              .arg(MaxAbasDocumento);
                // Reached only with a real "Abas" array: without one pedidas is 1, and cabem is at
                // least 1 here. The document's own element is const, so a shortened copy is built.
                cortado = Json::object();
                // The list is recognised by its address, the one membro returned; the other
                // members are copied whole.
                for (auto it = canal.begin(); it != canal.end(); ++it)
                    cortado[it.key()] = &*it == lista ? Json(lista->begin(), lista->begin() + cabem) : *it;
            }
            // An element that throws or returns false still counts in lidos, so its window is not
            // closed below and the next element goes to the next window.
            try {
                janelas.AbreConfigCanal(lidos, pedidas > cabem ? cortado : canal, enderArquivoAudio, avisos);
            } catch (...) {
                // the window stays as the element left it
            }
            abas += std::min(pedidas, cabem);
            ++lidos;
        }
    }
    // Going down from the last keeps the lower indexes valid as windows disappear. With no element
    // read, lidos is 0 and every window is asked to close.
    for (int i = janelas.QuantidadeJanelas() - 1; i >= lidos; --i)
        janelas.FechaJanela(i);
    return lidos;
}

QString TDocumentoConfig::NomeAlarmes(const QString& documento) const
{
    return TDashBoard(m_p.DiretorioBase(), m_p.DiretorioDashBoard()).NomeArquivoAlarmes(documento);
}

bool TDocumentoConfig::SalvaConfig(const QString& S, bool OverWriteHst)
{
    // Held until the function returns, so outside requests also stay out while a message box is
    // open.
    const PortaoExterno::Fecho fecho(Portao);
    const int janelas = m_p.QuantidadeJanelas();
    if (janelas == 0 || S.isEmpty())
        return false;
    const QString nome = caminhoLocal(S);
    const QString relativo = caminhoRelativo(m_p.DiretorioBase(), nome);
    if (relativo.isEmpty()) {
        My_Message(tr_("Esse arquivo não está no Diretório Base") + QLatin1Char('\n') + QDir::toNativeSeparators(nome));
        return false;
    }
    const TConexaoConfig c = m_p.Conexao();
    Json raiz = Json::object();
    raiz["Internet"] = c.Internet;
    raiz["Intranet"] = c.Intranet;
    raiz["USB"] = c.USB;
    raiz["IP"] = jsonTexto(c.IP);
    raiz["NOMEIP"] = jsonTexto(c.NOMEIP);
    raiz["URL"] = jsonTexto(c.URL);
    raiz["Porta"] = jsonTexto(c.Porta);
    raiz["Versao"] = jsonTexto(VersaoPrograma());
    raiz["NomeConfig"] = jsonTexto(relativo);
    raiz["Termometro"] = c.Termometro;
    raiz["Old_Wave"] = c.Old_Wave;
    // Derived from the open document's name, not from S. The callers here make the two agree
    // first: one passes NomeConfig itself, the other sets it just before.
    m_p.SetNomeArquivoAlarmes(NomeAlarmes(m_p.NomeConfig()));

    // The channel windows clear the unsaved-changes flag as they write; a save that fails
    // keeps it.
    const bool mudou = m_p.MudouConfig();
    QString erro;
    // Reads erro when called, so a channel that fails gives a message with the path alone, while a
    // refused or failed write adds its reason.
    const auto falha = [&] {
        m_p.SetMudouConfig(mudou);
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(nome)
                   + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
        return false;
    };
    Json canais = Json::array();
    for (int i = 0; i < janelas; ++i) {
        std::optional<Json> canal;
        // An exception counts as no channel object and ends the save, before the configuration
        // file is touched.
        try {
            canal = m_p.SalvaConfigCanal(i, OverWriteHst);
        } catch (...) {
        }
        if (!canal)
            return falha();
        canais.push_back(std::move(*canal));
    }
    raiz["Canais"] = std::move(canais);
    // The mark is asked first: over a document that did not read, no write is attempted, and erro
    // carries the reason for either failure.
    if (!m_ilegivel.permiteSalvar(nome, &erro) || !JsonDoc(std::move(raiz)).save(nome, &erro))
        return falha();
    return true;
}

bool TDocumentoConfig::AbreConfig(const QString& Sn, QString* motivo)
{
    const PortaoExterno::Fecho fecho(Portao);
    const MemoriaCaminhos caminhos;  // every tab checks the same folders
    m_p.SetAbrindoConfig(true);
    // Lowers the flag on every way out, the refusals included.
    const auto fim = qScopeGuard([this] { m_p.SetAbrindoConfig(false); });
    const QString dica = tr_("Verifique o diretório base em Preferências") + QLatin1Char('\n')
                         + tr_("Os Arquivos de configurações devem estar localizados") + QLatin1Char('\n')
                         + tr_("na mesma pasta onde os sinais serão salvos");
    const auto recusa = [&](const QString& texto) {
        My_Message(texto);
        if (motivo)
            *motivo = texto;
        return false;
    };
    // The backstop for a caller that does not pass the gate: the pass's readings stay with the
    // configuration they are being taken under.
    if (m_p.Adquirindo())
        return recusa(tr_("O KORU está Adquirindo"));
    m_p.IniciaAbertura();
    // A blank name is kept out of caminhoLocal, since Qt leaves the absolute path of an empty name
    // undefined.
    const QString nome = Sn.trimmed().isEmpty() ? QString() : caminhoLocal(Sn);
    if (nome.isEmpty() || !QFileInfo(nome).isFile())
        return recusa(tr_("Diretório não encontrado.") + QLatin1Char('\n') + dica);
    if (!dentroDe(m_p.DiretorioBase(), nome))
        return recusa(tr_("Esse arquivo não está no Diretório Base") + QLatin1Char('\n') + dica);

    // The document is read before anything points to it: one that cannot be read leaves the
    // open configuration's name, the selected folder and the status file as they were, so that
    // the next measurements and the next save go where the open windows came from.
    JsonDoc doc;
    QString erro;
    if (!doc.load(nome, &erro) || !doc.root().is_object()) {
        // Remembered so that a later SalvaConfig to this path can be refused. A file that parses
        // but whose root is not an object is marked too.
        m_ilegivel.marca(nome);
        return recusa(tr_("Arquivo Corrompido") + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
    }
    // Lifted only when the mark bars this very file; one that concerns another document stays.
    if (!m_ilegivel.permiteSalvar(nome))
        m_ilegivel.libera();  // it reads now
    m_p.TrocaConfig();
    // The folder, status file and name are switched before LeCanais, so the windows read their
    // elements with the new document already in place.
    m_p.SelecionaDiretorioDados(QFileInfo(nome).absolutePath());
    m_p.SetNomeArquivoAlarmes(NomeAlarmes(nome));
    m_p.SetNomeConfig(nome);

    // Starts from the present link, so keys that leConexao does not reach keep their values, as
    // does MaquinaVirtual, which the document does not hold.
    TConexaoConfig c = m_p.Conexao();
    leConexao(doc.root(), c);
    m_p.SetConexao(c);

    QStringList avisos;
    // The recording folder is the document's path without its extension: Linha1/Bomba.CFG9 gives
    // Linha1/Bomba/.
    LeCanais(m_p, membro(doc.root(), "Canais"), semExtensao(nome) + QLatin1Char('/'), avisos);
    m_p.ConcluiAbertura();
    // Warnings do not undo the opening; the result is still true.
    if (!avisos.isEmpty())
        My_Message(tr_("Valores fora da faixa no documento") + QLatin1Char(' ') + QFileInfo(nome).fileName()
                   + QLatin1Char('\n') + avisos.join(QLatin1Char('\n')));
    return true;
}

bool TDocumentoConfig::actSalvaConfigExecute()
{
    const QString nome = m_p.NomeConfig();
    if (nome.isEmpty() || !SalvaConfig(nome, true))
        return false;
    My_Message(tr_("Configuração Salva"));
    return true;
}

// Up to the dialog only the channel windows are touched, through PreparaCanal. After it the folder
// and the document name are switched for the save, and switched back if it fails.
bool TDocumentoConfig::MenuSalvaConfigClick(const QString& nomeProposto)
{
    const QString base = m_p.DiretorioBase();
    const QString dados = m_p.DiretorioDados();
    const auto semPastaDeDados = [&] {
        My_Message(tr_("Defina um Diretório de Dados") + QLatin1Char('\n') + tr_("ou um Diretório Base"));
        m_p.MostraArvoreDados();
        return false;
    };
    if (!dentroDe(base, dados))
        return semPastaDeDados();
    const int janelas = m_p.QuantidadeJanelas();
    if (janelas == 0) {
        My_Message(tr_("Crie pelo menos uma janela de Leitura"));
        return false;
    }
    if (!ConexaoUsavel(m_p.Conexao())) {
        My_Message(tr_("Defina uma Porta de Comunicação"));
        return false;
    }
    QString primeiroCanal;
    for (int i = 0; i < janelas; ++i) {
        const TCanalSalvar canal = m_p.PreparaCanal(i);
        if (canal.nome.trimmed().isEmpty()) {
            My_Message(tr_("Defina um Nome para o Canal") + QLatin1Char(' ') + canal.btnNrCanal);
            m_p.MostraCanalSemNome(i);
            return false;
        }
        if (i == 0)
            primeiroCanal = canal.nome.trimmed();
        // Compares each pair of tabs once. Tabs clash only when all three values agree, and only
        // within one channel: two windows may hold the same set-up.
        for (size_t a = 0; a < canal.abas.size(); ++a)
            for (size_t b = a + 1; b < canal.abas.size(); ++b) {
                const TAbaSalvar &x = canal.abas[a], &y = canal.abas[b];
                if (x.linhas == y.linhas && x.filtro == y.filtro && x.imagemNorma == y.imagemNorma) {
                    My_Message(tr_("Configuração Repetida!") + QLatin1Char(' ') + tr_("para o canal") + QLatin1Char(' ')
                               + QString::number(canal.nrCanal));
                    return false;
                }
            }
    }
    const QString aberto = m_p.NomeConfig();
    // The first case that applies wins: the given name, a bare "*.CFG9" for several windows, the
    // open file's name, or, for one new window named Bomba, "Ponto Bomba.CFG9".
    const QString proposto = !nomeProposto.isEmpty() ? nomeProposto
                             : janelas > 1           ? QStringLiteral("*") + ExtensaoConfig
                             : !aberto.isEmpty()     ? QFileInfo(aberto).fileName()
                                                     : tr_("Ponto") + QLatin1Char(' ') + primeiroCanal + ExtensaoConfig;
    const QString escolhido = m_p.DialogoSalvarConfig(dados, proposto);
    if (escolhido.trimmed().isEmpty())
        return false;
    QString nome = caminhoLocal(escolhido);
    // "Bomba" becomes "Bomba.CFG9" and "Bomba.cfg9" stays. It is added before the length check so
    // that it counts there.
    if (!terminaComExtensao(nome))
        nome += ExtensaoConfig;
    if (const QString motivo = motivoNomeLongo(QFileInfo(nome).fileName()); !motivo.isEmpty()) {
        My_Message(tr_("Nome inválido") + QLatin1Char('\n') + motivo);
        return false;
    }
    const QString pasta = QFileInfo(nome).absolutePath();
    if (!dentroDe(base, pasta)) {
        // The base folder itself does not count as lying inside the base, and gets the request for
        // a data folder instead.
        if (mesmoCaminho(base, pasta))
            return semPastaDeDados();
        My_Message(tr_("Esse arquivo não está no Diretório Base") + QLatin1Char('\n') + QDir::toNativeSeparators(nome));
        return false;
    }

    // The chosen file's folder is selected before the tabs build their folder names. A save
    // that fails puts the open document, the folder and the status file back.
    const QString pastaAntes = dados, alarmesAntes = m_p.NomeArquivoAlarmes();
    if (!m_p.SelecionaDiretorioDados(pasta))
        return semPastaDeDados();
    // The user chose this file in the dialog: a document that did not read may be replaced.
    if (!m_ilegivel.permiteSalvar(nome))
        m_ilegivel.libera();
    m_p.MontaNomesAbas();
    // Must come before SalvaConfig, which takes the status file from this name.
    m_p.SetNomeConfig(nome);
    if (!SalvaConfig(nome, false)) {
        // The old folder is selected again before MontaNomesAbas, so that the tabs rebuild their
        // names from it.
        m_p.SetNomeConfig(aberto);
        m_p.SelecionaDiretorioDados(pastaAntes);
        m_p.SetNomeArquivoAlarmes(alarmesAntes);
        m_p.MontaNomesAbas();
        return false;
    }
    m_p.ConcluiSalvarComo();
    AtualizaRecentes();
    m_p.SetMudouConfig(false);
    return true;
}

bool TDocumentoConfig::actAbreConfigExecute()
{
    const QString escolhido = m_p.DialogoAbrirConfig(m_p.DiretorioDados());
    if (escolhido.trimmed().isEmpty())
        return false;
    const bool aberto = AbreConfig(escolhido);
    if (aberto)
        AtualizaRecentes();
    m_p.HabilitaSalvaConfig();
    return aberto;
}

QString TDocumentoConfig::NomeRecente(const QString& documento) const
{
    if (documento.trimmed().isEmpty())
        return QString();
    // The third argument lets a document outside the base folder have a name too, where
    // SalvaConfig's call without it yields an empty one.
    return semExtensao(caminhoRelativo(m_p.DiretorioBase(), documento, true));
}

QString TDocumentoConfig::DocumentoRecente(const QString& nome) const
{
    QString rel = nome;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // cleanPath resolves the "..\" steps that NomeRecente can write.
    const QString semExt = QDir::cleanPath(m_p.DiretorioBase() + QLatin1Char('/') + rel);
    const QString exato = semExt + ExtensaoConfig;
    if (QFileInfo::exists(exato))
        return exato;
    // The extension is matched whatever its case.
    const QFileInfo fi(exato);
    // Name filters ignore case by default, so this finds "Bomba.cfg9" but also "bomba.CFG9"; the
    // loop then accepts only a file whose stem matches exactly.
    const QStringList achados = fi.dir().entryList({fi.fileName()}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& a : achados)
        if (a.left(a.size() - ExtensaoConfig.size()) == fi.completeBaseName())
            return fi.path() + QLatin1Char('/') + a;
    // Nothing matched: the path is returned all the same, and AbreConfig reports the file as not
    // found.
    return exato;
}

void TDocumentoConfig::AtualizaRecentes()
{
    const QString nome = NomeRecente(m_p.NomeConfig());
    // Entries are compared as plain text below, so the separators are made alike first.
    for (QString& e : ListaMenuArquivos)
        e.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Removing before prepending moves a known entry to the front: A, B, C with B saved becomes B,
    // A, C. The cut to MaxRecentes comes last, so blanks and duplicates take no place from real
    // entries.
    ListaMenuArquivos.removeAll(nome);
    if (!nome.isEmpty())
        ListaMenuArquivos.prepend(nome);
    ListaMenuArquivos.removeAll(QString());
    ListaMenuArquivos.removeDuplicates();
    while (ListaMenuArquivos.size() > MaxRecentes)
        ListaMenuArquivos.removeLast();
    m_p.RecentesMudaram();
}

bool TDocumentoConfig::AbreRecenteClick(int indice)
{
    if (indice < 0 || indice >= ListaMenuArquivos.size())
        return false;
    // The open document changes only when the chosen one opens.
    return AbreConfig(DocumentoRecente(ListaMenuArquivos.at(indice)));
}

} // namespace koru
