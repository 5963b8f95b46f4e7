// The reply dispatcher and the hardware identification.
#include "device/LinkColetor.h"

#include "platform/AtomicSave.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>

namespace koru {

namespace {

// Accepts ASCII digits only and gives -1 for anything else, which hex4 takes as a malformed word.
int digitoHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Trim as the collector files use it: every character up to the blank off both ends.
QString aparaTexto(const QString& s)
{
    // The two indexes stop when they meet, so a text of blanks alone comes out empty.
    int i = 0, j = s.size();
    while (i < j && s.at(i).unicode() <= ' ')
        ++i;
    while (j > i && s.at(j - 1).unicode() <= ' ')
        --j;
    return s.mid(i, j - i);
}

// A hexadecimal word of exactly four digits (no sign, no "0x").
bool hex4(const QString& s, quint32& v)
{
    if (s.size() != 4)
        return false;
    // From here v is overwritten even if the word turns out bad: "12G4" returns false with v at
    // 0x12. Callers must test the result before using v.
    v = 0;
    for (const QChar c : s) {
        const int d = digitoHex(c);
        if (d < 0)
            return false;
        v = v * 16 + quint32(d);
    }
    return true;
}

// Prefixes are compared with a line whose blanks are removed and letters upper-cased, so an entry
// with a blank or a lower-case letter would never match.
struct Identificacao {
    const char* prefixo;
    quint8 codigo;
};

// Dispatcher tests 30 to 37, in order.
constexpr Identificacao kIdentificacoes[] = {
    {"ATT=ZR450", 12}, {"ATT=COLETOR_ZR", 14}, {"ATT=A10", 6},   {"ATT=A20", 7},
    {"ATT=B4C0", 9},   {"ATT=B4C1", 10},       {"ATT=B4C3", 13}, {"ATT=B4C2", 11},
};

} // namespace

// ---- Capabilities ------------------------------------------------------------------------------

ResultadoCapacidades CapacidadesDoHardware(quint8 codigo, const Capacidades& antes)
{
    ResultadoCapacidades r;
    Capacidades& c = r.cap;
    // Starting from the earlier capabilities lets a case leave a field alone: code 11 sets only
    // the channel count, so the orbit, balance and thermometer visibility carry over. The three
    // fields assigned next restart from defaults for every code.
    c = antes;
    c.bateriaVisivel = false;
    c.NumeroCanais = 8;
    c.Mede64kLinhas = true;
    switch (codigo) {
    case 6:
        c.NumeroCanais = 4;
        c.Mede64kLinhas = false;
        c.bateriaVisivel = true;
        c.termometroVisivel = false;
        c.orbitaVisivel = false;
        c.balancoVisivel = false;
        break;
    case 7:
        c.NumeroCanais = 4;
        c.bateriaVisivel = true;
        c.termometroVisivel = false;
        c.orbitaVisivel = false;
        c.balancoVisivel = true;
        break;
    case 9:
        c.NumeroCanais = 2;
        c.Mede64kLinhas = false;
        c.termometroVisivel = false;
        c.orbitaVisivel = false;
        break;
    case 10:
    case 13:
    case 100:
        c.NumeroCanais = 2;
        c.termometroVisivel = false;
        break;
    case 11:
        c.NumeroCanais = 2;
        break;
    case 12:
        c.termometroVisivel = false;
        break;
    case 14:
        // The early return still carries the defaults set above the switch, eight channels and 64k
        // lines; ajustaCanais = false keeps SetVersaoHardware from calling the channel windows.
        r.fechaSerial = true;
        r.ajustaCanais = false;
        return r; // the spacer and the channel windows stay as they are
    case 15:
        r.fechaSerial = true;
        break;
    default:
        break;
    }
    // Derived after the switch so that it follows the final orbit visibility, whether a case set
    // it or it was carried over.
    c.spacerBalanceVisivel = c.orbitaVisivel;
    return r;
}

void AjustaListaFiltro(QStringList& itens, int& selecionado)
{
    // Removes the ninth entry. With nine entries and index 8 selected, the index falls outside the
    // remaining eight, becomes -1 and then 7, the last entry. A list of eight or fewer is left
    // alone, so repeated calls change nothing more.
    if (itens.size() > 8) {
        itens.removeAt(8);
        if (selecionado >= itens.size())
            selecionado = -1;
        if (selecionado < 0)
            selecionado = 7;
    }
}

void AjustaListaLinhas(QStringList& itens, int& selecionado, bool mede64kLinhas)
{
    // The exact sizes 4 and 6 tell whether the two long entries are present, so a repeated call
    // neither adds nor removes them twice.
    if (mede64kLinhas) {
        if (itens.size() == 4)
            itens << QStringLiteral("32k") << QStringLiteral("64k");
    } else if (itens.size() == 6) {
        itens.removeLast();
        itens.removeLast();
        // With six entries and index 5 selected, four remain and the selection moves to 3; index 2
        // would stay as it is.
        if (selecionado >= itens.size())
            selecionado = -1;
        if (selecionado < 0)
            selecionado = 3;
    }
}

void LinkColetor::SetVersaoHardware()
{
    // m_cap is both input and result, so the outcome can depend on the hardware identified before.
    // Versao_Hardware must be set before this call.
    const ResultadoCapacidades r = CapacidadesDoHardware(Versao_Hardware, m_cap);
    m_cap = r.cap;
    NumeroCanais = m_cap.NumeroCanais;
    Mede64kLinhas = m_cap.Mede64kLinhas;
    if (r.fechaSerial)
        fechaPorta();
    m_host.capacidades(m_cap);
    if (r.ajustaCanais && m_canais)
        m_canais->ajustaCanais(Versao_Hardware > 11, Mede64kLinhas);
}

void LinkColetor::MostraTemperatura(const QString& S)
{
    const auto semValor = [this] {
        TemperaturaMain = 0;
        m_host.temperatura(QStringLiteral("--.- C"));
    };
    // Only a first character from '1' to 'E' is taken as a reading; the caller passes upper-case
    // text. A word starting with 0 or F shows dashes and sets TemperaturaMain to 0.
    if (S.isEmpty() || !(S.at(0) > QLatin1Char('0') && S.at(0) < QLatin1Char('F'))) {
        semValor();
        return;
    }
    bool ok = false;
    int v = S.toInt(&ok, 16);
    if (!ok)
        v = 0;
    if (v == 0 || v == 32767) {
        semValor();
        return;
    }
    // One count is 0.02 kelvin: "3A98" is 15000, so 300 - 273.16 gives 26.84, shown with one
    // decimal.
    TemperaturaMain = float(v * 0.02 - 273.16);
    m_host.temperatura(FloatToStrFixed(TemperaturaMain, 1) + QStringLiteral(" C"));
}

// ---- Dispatcher ---------------------------------------------------------------------------------

bool LinkColetor::identificacao(const QString& norm)
{
    // The first matching prefix wins, and text after it is ignored. A match changes state, so this
    // is more than a test: it adopts the hardware code and its capabilities.
    for (const Identificacao& id : kIdentificacoes) {
        if (!norm.startsWith(QLatin1String(id.prefixo)))
            continue;
        RespostaRecebida = true;
        // This opens the gate at the top of InterpretaResposta, so later lines from the same peer
        // reach the full dispatcher.
        if (m_origem == Origem::Rede)
            PeerAceito = true;
        Versao_Hardware = id.codigo;
        SetVersaoHardware();
        if (id.codigo == 12 || id.codigo == 14)
            m_host.statusComando({});
        if (id.codigo == 14)
            LastLine.clear();
        return true;
    }
    return false;
}

void LinkColetor::fimDaLinha()
{
    // A "P=" line returns without coming here, since this would wipe the progress it has just
    // raised; it resets ContadorWDT itself.
    ProgressSinal = 0;
    m_host.progressoSinal(0);
    ContadorWDT = 0;
}

void LinkColetor::salvaArquivoRecebido()
{
    // An empty name is also what OPEN_FILE leaves after refusing one, so the lines collected for a
    // refused file are never written.
    if (NomeArquivoRecebido.isEmpty() || !ListaArquivoRecebido || DiretorioTemp.isEmpty())
        return;
    if (!nomeSeguro(NomeArquivoRecebido))
        return;
    QDir().mkpath(DiretorioTemp);
    const QString caminho = QDir(DiretorioTemp).filePath(NomeArquivoRecebido);
    // The name comes from the collector, so the joined path is checked as well as the name before
    // anything is written.
    if (!dentroDe(DiretorioTemp, caminho))
        return;
    // Every line, the last included, ends in CR LF and is encoded as Windows-1252, the encoding
    // the log reader below decodes.
    QByteArray dados;
    for (const QString& l : *ListaArquivoRecebido) {
        dados += paraWindows1252(l);
        dados += "\r\n";
    }
    salvaAtomico(caminho, dados);
}

// Handles one received line. Transfer and status markers are tested first on the text as received,
// case-sensitively, and most return at once; readings and identification follow on a normalised
// copy. RespostaRecebida starts false and is raised only by lines that count as an answer.
void LinkColetor::InterpretaResposta(const QString& S)
{
    if (S.isEmpty())
        return;

    // Until a peer on the internet has identified as a collector, nothing else it sends is
    // taken.
    if (m_origem == Origem::Rede && conexao == Conexao::Internet && !PeerAceito) {
        QString norm = S;
        norm.remove(QLatin1Char(' '));
        norm = norm.toUpper();
        RespostaRecebida = false;
        Convertendo_Dados = false;
        // Sample lines are refused here by their length. After an identification the function
        // still returns, so the line is not dispatched a second time below.
        if (S.size() <= 300 && identificacao(norm)) {
            m_host.statusComunica(S);
            fimDaLinha();
        }
        return;
    }

    RespostaRecebida = false;
    Convertendo_Dados = false;
    if (m_transf)
        m_transf->linhaRecebida();

    // A line of more than 300 characters is a sample line and nothing else.
    if (S.size() > 300) {
        RespostaRecebida = true;
        // Each sample line replaces the one before, and returns ahead of statusComunica so that
        // the long text is not shown as status.
        StrDadosMain = S;
        fimDaLinha();
        return;
    }
    m_host.statusComunica(S);

    // Positions count from 1, and one past the end gives false, so short lines are never read out
    // of bounds. The echo has two characters after each sign: in "E=01N=02F=03P=04K=", N stands at
    // 5 and K at 17.
    const auto em = [&S](int pos, char c) { return S.size() >= pos && S.at(pos - 1) == QLatin1Char(c); };
    if (em(1, 'E') && em(2, '=') && em(5, 'N') && em(6, '=') && em(9, 'F') && em(10, '=') && em(13, 'P')
        && em(14, '=') && em(17, 'K') && em(18, '=')) {
        RespostaRecebida = true;
        EcoParametros = S;
        // A sample line or an end marker before the echo belongs to an earlier command.
        StrDadosMain.clear();
        FimPontos = false;
    }

    const auto comeca = [&S](const char* p) { return S.startsWith(QLatin1String(p)); };
    const auto fimTransferencia = [this] {
        if (m_transf) {
            m_transf->Set_Btn_State(true);
            m_transf->statusDir(tr_("Pronto"));
            m_transf->statusExpRota({});
        }
    };

    // The parameter echo also begins with "E=" and ends here, already marked as an answer. A RESET
    // line ends here with RespostaRecebida still false.
    if (comeca("RESET") || comeca("E=") || comeca("RE")) {
        fimDaLinha();
        return;
    }

    // Route collector transfers and command status, as received.
    if (comeca("OPEN_FILE")) {
        // A fresh list drops whatever an unfinished transfer had collected. Without a list, LN()
        // lines are acknowledged but not kept.
        ListaArquivoRecebido = QStringList();
        NomeArquivoRecebido = aparaTexto(S.mid(9));
        if (!NomeArquivoRecebido.isEmpty() && !nomeSeguro(NomeArquivoRecebido)) {
            m_host.statusComunica(tr_("Nome de arquivo inválido recebido do coletor") + QStringLiteral(": ")
                                  + NomeArquivoRecebido);
            NomeArquivoRecebido.clear();
        }
        // The flag makes the LN() branch read the number of parts from this file's content.
        if (NomeArquivoRecebido.startsWith(QLatin1String("TOTAL.RTT")))
            FlagTotalRota = true;
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }
    if (comeca("CLOSE_FILE")) {
        RespostaRecebida = true;
        if (m_transf)
            m_transf->maisUmaParte();
        // Must come before the list is reset below, because the save reads its content from that
        // list.
        salvaArquivoRecebido();
        if (m_transf)
            m_transf->statusDir(NomeArquivoRecebido);
        ListaArquivoRecebido.reset();
        FlagTotalRota = false;
        fimDaLinha();
        return;
    }
    if (comeca("LN()")) {
        const QString texto = aparaTexto(S.mid(4));
        // The flag stays set until a line converts to a number or the file closes: "LN() 12"
        // reports 12 parts and clears it. The line is still added to the file.
        if (FlagTotalRota) {
            bool ok = false;
            const int total = texto.toInt(&ok);
            if (ok) {
                if (m_transf)
                    m_transf->totalPartes(total);
                FlagTotalRota = false;
            }
        }
        if (ListaArquivoRecebido)
            ListaArquivoRecebido->append(texto);
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }
    if (comeca("Ini_Importa")) {
        ListaArquivoRecebido = QStringList();
        Flag_ini_Importa = true;
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }
    if (comeca("Fim_Importa")) {
        Flag_ini_Importa = false;
        if (m_transf)
            m_transf->Files_To_HST();
        fimTransferencia();
        if (m_transf)
            m_transf->partesCompletasZero();
        fimDaLinha();
        return;
    }
    // There is no return here, so a collected line also goes through the tests below. Lines taken
    // by a test above, the end marker among them, never reach the list. The Bal and Log blocks
    // work the same way.
    if (Flag_ini_Importa && ListaArquivoRecebido)
        ListaArquivoRecebido->append(S);
    if (comeca("Ini_Bal")) {
        ListaArquivoRecebido = QStringList();
        Flag_ini_Bal = true;
        fimDaLinha();
        return;
    }
    if (comeca("Fim_Bal")) {
        Flag_ini_Bal = false;
        if (m_transf)
            m_transf->Files_To_Bal();
        fimTransferencia();
        fimDaLinha();
        return;
    }
    if (Flag_ini_Bal && ListaArquivoRecebido)
        ListaArquivoRecebido->append(S);
    if (comeca("Ini_Log")) {
        ListaArquivoRecebido = QStringList();
        Flag_ini_Log = true;
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }
    if (comeca("Fim_Log")) {
        Flag_ini_Log = false;
        fimTransferencia();
        QStringList log;
        // The log shown is read from LOG.TXT in the temporary folder, not from the list collected
        // since Ini_Log. If the file cannot be opened, an empty log is shown.
        if (!DiretorioTemp.isEmpty()) {
            QFile f(QDir(DiretorioTemp).filePath(QStringLiteral("LOG.TXT")));
            if (f.open(QIODevice::ReadOnly)) {
                QString texto = deWindows1252(f.readAll());
                // CR LF pairs go first; replacing single CRs before them would turn each line end
                // into two and add blank lines.
                texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                log = texto.split(QLatin1Char('\n'));
                // A file ending in a line break splits into one empty item too many, which is
                // dropped.
                if (!log.isEmpty() && log.last().isEmpty())
                    log.removeLast();
            }
        }
        if (m_transf)
            m_transf->mostraLog(log);
        fimDaLinha();
        return;
    }
    if (Flag_ini_Log && ListaArquivoRecebido)
        ListaArquivoRecebido->append(S);
    if (comeca("Ini_Rotas")) {
        if (m_transf)
            m_transf->limpaRotas();
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }
    if (comeca("RT()")) {
        // A route line leaves RespostaRecebida false; Ini_Rotas and Fim_Rotas are the lines that
        // raise it.
        if (m_transf)
            m_transf->adicionaRota(aparaTexto(S.mid(4)));
        fimDaLinha();
        return;
    }
    if (comeca("Fim_Rotas")) {
        if (m_transf)
            m_transf->selecionaPrimeiraRota();
        RespostaRecebida = true;
        fimTransferencia();
        fimDaLinha();
        return;
    }
    if (comeca("MOUNT_OK")) {
        ErroComando = false;
        ErroMount = false;
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }
    if (comeca("MOUNT_ERRO")) {
        ErroMount = true;
        // A failed mount is reported through ErroMount alone, so ErroComando is cleared even here.
        ErroComando = false;
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }
    if (comeca("ROTA_LIVRE")) {
        bool ok = false;
        const int n = aparaTexto(S.mid(10)).toInt(&ok);
        // The bounds are those of the 16-bit Nr_Rota_Atual. Returning here leaves RespostaRecebida
        // false and ContadorWDT running, as the line is no valid answer.
        if (!ok || n < 0 || n > 65535)
            return; // a conversion error ends the line here
        Nr_Rota_Atual = quint16(n);
        ErroComando = false;
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }
    if (comeca("CMD_OK")) {
        ErroComando = false;
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }
    if (comeca("CMD_ERRO")) {
        ErroComando = true;
        RespostaRecebida = true;
        fimDaLinha();
        return;
    }

    // Readings and identification: blanks removed, upper case.
    CMD_TXT = S;
    QString N = S;
    N.remove(QLatin1Char(' '));
    N = N.toUpper();
    const auto tem = [&N](const char* p) { return N.startsWith(QLatin1String(p)); };

    // The flags for cable, Under, Over and Nivel_Ok are only raised in this function, never
    // cleared, so they outlast the line that set them.
    if (tem("CABOEMABERTO") || tem("CABOEMCURTO") || tem("CABOABERTO") || tem("CABOCURTO")) {
        if (tem("CABOEMABERTO") || tem("CABOABERTO"))
            FlagCaboAberto = true;
        else
            FlagCaboCurto = true;
        RespostaRecebida = true;
    } else if (tem("CABOOK")) {
        RespostaRecebida = true;
    } else if (tem("TEMP")) {
        RespostaRecebida = true;
        // The digits follow TEMP directly once blanks are gone: "TEMP 3A98" passes "3A98".
        MostraTemperatura(N.mid(4, 4));
    } else if (tem("GANHO")) {
        RespostaRecebida = true;
    } else if (tem("P=")) {
        RespostaRecebida = true;
        // The count moves one step per "P=" line and wraps: after 100 the next line shows 1.
        if (ProgressSinal >= 100)
            ProgressSinal = 0;
        ProgressSinal = std::min(ProgressSinal + 1, 100);
        m_host.progressoSinal(ProgressSinal);
        ContadorWDT = 0;
        return;
    } else if (tem("ICP")) {
        RespostaRecebida = true;
    } else if (tem("BAT")) {
        RespostaRecebida = true;
        bool ok = false;
        const int n = N.mid(4, 3).toInt(&ok);
        if (!ok)
            return; // a conversion error ends the line here
        // Maps 50 to 100 onto 0 to 100 percent and clamps the rest: "BAT=080" gives (80 - 50) * 2
        // = 60, shown in Lima.
        const int pct = std::clamp((n - 50) * 2, 0, 100);
        Bat = quint8(pct);
        const CorBateria cor = pct < 25 ? CorBateria::Vermelho
            : pct < 50                  ? CorBateria::Amarelo
            : pct < 75                  ? CorBateria::Lima
                                        : CorBateria::Azul;
        m_host.bateria(pct, cor);
    } else if (tem("AJUSTANDO")) {
        RespostaRecebida = true;
        // The 17th character is an index into kGanhos: '3' shows 10. Another character is shown
        // unchanged, and a shorter line shows no gain.
        QString ganho = N.size() >= 17 ? QString(N.at(16)) : QString();
        static const char* const kGanhos[] = {"1", "2", "5", "10", "20", "50"};
        if (ganho.size() == 1 && ganho.at(0) >= QLatin1Char('0') && ganho.at(0) <= QLatin1Char('5'))
            ganho = QLatin1String(kGanhos[ganho.at(0).unicode() - '0']);
        m_host.statusComunica(tr_("Ganho = ") + ganho);
    } else if (tem("ORBITA")) {
        RespostaRecebida = true;
    } else if (identificacao(N)) {
        // tests 30 to 37
    } else if (tem("UNDER")) {
        Under = true;
        RespostaRecebida = true;
    } else if (tem("OVER")) {
        Over = true;
        RespostaRecebida = true;
    } else if (tem("NIVELOK")) {
        Nivel_Ok = true;
        RespostaRecebida = true;
    } else if (tem("CPM=")) {
        RespostaRecebida = true;
        quint32 h = 0, l = 0;
        // The period is a signed 32-bit count of clock ticks: a reading beyond it overflows
        // and is ignored like a malformed one.
        if (hex4(N.mid(4, 4), h) && hex4(N.mid(8, 4), l) && quint64(h) * 65536u + l <= 0x7FFFFFFFu) {
            const quint64 periodo = quint64(h) * 65536u + l;
            // The dividend depends on the hardware: "CPM=004C4B40" is 5000000 ticks, giving 62.5
            // on code 12 and 15 on the others. A zero period gives 0 instead of a division by
            // zero.
            const double k = Versao_Hardware == 12 ? 312500000.0 : 75000000.0;
            RotacaoMain = periodo == 0 ? 0.0f : float(k / double(periodo));
            // Sum and count grow together so that a mean can be taken. A zero reading counts too;
            // an ignored one touches neither.
            SomaRotacaoMain += RotacaoMain;
            ContaMediaRotacao += 1;
        }
    } else if (tem("AGUARDANDO")) {
        // The acknowledgement of an abort is no answer to the command that followed it.
        if (AbortoPendente)
            AbortoPendente = false;
        else
            RespostaRecebida = true;
    } else if (tem("PRONTO")) {
        FimPontos = true;
        RespostaRecebida = true;
    } else if (tem("CONVERTENDO")) {
        // Holds only until the next non-empty line, which clears it before being examined.
        Convertendo_Dados = true;
        RespostaRecebida = true;
    } else if (tem("TRANSMITINDO")) {
        RespostaRecebida = true;
    }
    // An unrecognised line gets here too: it resets ContadorWDT and the signal progress although
    // RespostaRecebida stays false.
    fimDaLinha();
}

} // namespace koru
