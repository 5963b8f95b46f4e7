/*
 * Carries a TConfiguracoes to and from an INI file. A Secao holds either a reader or a writer, so
 * the shared key lists serve both directions with the same key names. Reading passes each variable
 * as its own default, so a missing key keeps what was assigned before; the defaults must therefore
 * be in place before the keys are read. Le also derives values from one another, such as the
 * balancing report folder from the usable base folder that PastasEfetivas finds. Grava runs the
 * same lists over a copy.
 */
#include "shell/Configuracoes.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace koru {

namespace {

const QString SIdioma = QStringLiteral("Idioma");
const QString SOpcoes = QStringLiteral("Opções");
const QString SPreferencias = QStringLiteral("Preferências");
const QString SInspecao = QStringLiteral("Inspecao");
const QString SConexao = QStringLiteral("Conexão");
const QString SArquivos = QStringLiteral("Arquivos");
const QString SWebcam = QStringLiteral("WEBCAM");
const QString SWord = QStringLiteral("Word");
const QString SAgendador = QStringLiteral("Agendador");
const QString SBalanceamento = QStringLiteral("Balanceamento");

// Limits both directions: the keys run from Arqu0 to Arqu9.
constexpr int MaxRecentes = 10;

QString chaveRecente(int i) { return QStringLiteral("Arqu") + QString::number(i); }

// The settings file is Windows-1252. A value it cannot hold (a folder named "Łódź Dados") is
// written as UTF-8 behind the UTF-8 byte-order mark, and so is a value that itself begins with
// the mark; every other value keeps its bytes.
const QString MarcaUtf8 = deWindows1252(QByteArrayLiteral("\xEF\xBB\xBF"));

// The test is a round trip: a character that Windows-1252 lacks comes back changed, so the texts
// differ. "Ł", for example, is the UTF-8 bytes C5 81; each byte becomes one character, which the
// Windows-1252 file stores as that byte again. This needs deWindows1252 and paraWindows1252 to be
// exact inverses for every byte value.
QString valorGravado(const QString& v)
{
    if (!v.startsWith(MarcaUtf8) && deWindows1252(paraWindows1252(v)) == v)
        return v;
    return MarcaUtf8 + deWindows1252(v.toUtf8());
}

// Undoes valorGravado: the characters after the mark are turned back into bytes and those are
// decoded as UTF-8. A value without the mark passes unchanged, which keeps ordinary entries
// readable.
QString valorLido(const QString& v)
{
    if (!v.startsWith(MarcaUtf8))
        return v;
    return QString::fromUtf8(paraWindows1252(v.mid(MarcaUtf8.size())));
}

// Reads and writes one section with the key names given once.
class Secao {
public:
    // Exactly one of le and grava must be given. m_le decides the direction, and with it null the
    // methods use m_grava without a test. Both are borrowed and have to outlive the section
    // object.
    Secao(const IniFile* le, IniFile* grava, const QString& nome) : m_le(le), m_grava(grava), m_nome(nome) {}

    // v is default and target at once: when the key is missing, reading leaves the value the
    // caller put there.
    void b(const char* chave, bool& v)
    {
        if (m_le)
            v = m_le->ReadBool(m_nome, QString::fromUtf8(chave), v);
        else
            m_grava->WriteBool(m_nome, QString::fromUtf8(chave), v);
    }
    // Reading: whether the section holds the key; writing: true.
    bool existe(const char* chave) const { return !m_le || m_le->ValueExists(m_nome, QString::fromUtf8(chave)); }
    void i(const char* chave, int& v)
    {
        if (m_le)
            v = m_le->ReadInteger(m_nome, QString::fromUtf8(chave), v);
        else
            m_grava->WriteInteger(m_nome, QString::fromUtf8(chave), v);
    }
    void s(const char* chave, QString& v)
    {
        // The default goes in encoded because the result is always decoded: a default folder
        // outside Windows-1252 would otherwise not be treated like a stored one.
        if (m_le)
            v = valorLido(m_le->ReadString(m_nome, QString::fromUtf8(chave), valorGravado(v)));
        else
            m_grava->WriteString(m_nome, QString::fromUtf8(chave), valorGravado(v));
    }
    // For numbers where "not set" differs from 0. Reading gives none for a missing key and for
    // text that is no integer ("12" gives 12, "12a" gives none). Writing none leaves the file's
    // key untouched.
    void opcional(const char* chave, std::optional<int>& v)
    {
        if (m_le) {
            const QString k = QString::fromUtf8(chave);
            if (m_le->ValueExists(m_nome, k)) {
                bool ok = false;
                const int x = m_le->ReadString(m_nome, k).toInt(&ok);
                v = ok ? std::optional<int>(x) : std::nullopt;
            } else {
                v.reset();
            }
        } else if (v) {
            m_grava->WriteInteger(m_nome, QString::fromUtf8(chave), *v);
        }
    }

private:
    const IniFile* m_le;
    IniFile* m_grava;
    QString m_nome;
};

// The defaults of the settings file where they differ from the window as designed.
void padroesDoArquivo(ValoresPreferencias& p)
{
    // Le calls this before it reads the keys, so these values stand just for keys the file lacks.
    p.SplitterOpCentral = p.SplitterOpEsquerdo = p.SplitterOpDireito = 50;
    p.chk_Harm_Rot = false;
    p.SpinnerCursor = 1;
    p.SpinnerFonteSize = 1;
    p.SpinEditInclinaTexto = 90;
    p.RadioGroupFiltroIntegral = 1;
    p.NumFreqIntegralPreferencial = QStringLiteral("5");
    p.RadioButtonHz = true;
    p.RdGroupPosicaoMenu = 2;
    p.SpinnerFontInspec = 10;
}

// The preference keys of [Opções], [Preferências] and [Inspecao], in the order of the file's
// description; the same list reads and writes.
void chavesPreferencias(Secao& o, Secao& pref, Secao& insp, ValoresPreferencias& p, int& versaoHardware)
{
    o.i("OrganizaNovaJanela", p.rdgrpOrganizarNovaJanela);
    o.i("SplitterEsquerdo", p.SplitterOpEsquerdo);
    o.i("SplitterDireito", p.SplitterOpDireito);
    o.i("SplitterCentral", p.SplitterOpCentral);
    // The centre pane's choice is kept under SplitterDireitoV and the right pane's under
    // SplitterCentralV, as existing files have them.
    o.b("SplitterEsquerdoV", p.RadioButtonJanOpEsqV);
    o.b("SplitterDireitoV", p.RadioButtonJanOpCentV);
    o.b("SplitterCentralV", p.RadioButtonJanOpDirV);
    o.i("EspessSpliter", p.SpinnerEspessSplit);
    o.b("Grade", p.Chk_Grade);
    o.b("Harm_RPM", p.chk_Harm_Rot);
    o.i("EspesLinha", p.SpinnerEditLinha);
    o.i("EspesCursor", p.SpinnerCursor);
    o.i("FonteGrafSize", p.SpinnerFonteSize);
    o.i("CorLinha", p.ColorEditlinha);
    o.i("Cursor1", p.ColorEditCursor1);
    o.i("Cursor2", p.ColorEditCursor2);
    o.i("Cursor3", p.ColorEditCursor3);
    o.i("FundoTexto", p.ColorEditFundoTexto);
    o.i("FundoGrafico", p.ColorEditFundoGrafico);
    o.i("InclinaTexto", p.SpinEditInclinaTexto);
    o.i("TipoFiltroIntegral", p.RadioGroupFiltroIntegral);
    o.s("FiltroIntegralPreferencial", p.NumFreqIntegralPreferencial);
    o.i("IconesLaterias", p.RadioGroupIconesLaterias);
    o.b("FreqHz", p.RadioButtonHz);
    o.b("AmpLin", p.RadioButtonEspLin);
    o.i("GridFontSizes", p.FontSize);
    o.s("GridFontMames", p.FontName);
    // Passed as a separate argument because it is kept in TConfiguracoes, not among the
    // preferences, while its key lies in the same section.
    o.i("VersaoHardware", versaoHardware);
    o.i("Rearme", p.SpinEditRearme);
    o.i("PorCentoAlarme", p.SpinEditAlarPadrao);
    o.i("CasasDecimais", p.SpinEditDecimais);
    o.b("AcelPadrao", p.CheckBoxAcelPadrao);
    o.b("ICPPadrao", p.CheckBoxICPPadrao);
    o.s("SensiPadrao", p.NumIOSensiPadrao);
    o.s("UnidadePadrao", p.EditUnidadePadrao);
    o.b("MostraFigura", p.Chk_MostraFigura);
    o.b("FiguraNoCanto", p.RadioButtonFiguraCanto);
    o.i("Linha_Espectro", p.CmbBoxPrefLinhas);
    o.i("Freq_Principal", p.SpinEditFreqPrinc);
    o.b("HabilitaComandoExt", p.ChkBoxHabilitaComandoExt);
    o.b("EscondePastas", p.ChkEscondePastas);
    o.s("DiretorioBackup", p.DirectoryBackup);
    pref.b("Atualizações", p.chckbxUpdate);
    pref.b("Manter_Aba", p.ChkBoxManterAba);
    pref.b("Janela_Frente", p.ChkBoxJanelaFrente);
    pref.i("Freq_Vel", p.RdGroupFreqVelIni);
    insp.i("FonteSize", p.SpinnerFontInspec);
    insp.i("PosicaoMenu", p.RdGroupPosicaoMenu);
}

// DirColetor belongs to the same struct but is not in this list; Le and Grava handle its key
// themselves.
void chavesRotas(Secao& o, TIniRotas& r)
{
    o.s("RotaImportaOrigem", r.RotaImportaOrigem);
    o.s("ImportaDadosOrigem", r.ImportaDadosOrigem);
    o.s("DirBaseRemoto", r.DirBaseRemoto);
    o.i("EditorRotasTop", r.EditorRotasTop);
    o.i("EditorRotasLeft", r.EditorRotasLeft);
    o.i("EditorRotasWidth", r.EditorRotasWidth);
    o.i("EditorRotasHeight", r.EditorRotasHeight);
    o.b("LimpaAposExport", r.LimpaAposExport);
}

// Holds no range check: Le raises negative values to 0 after the call, and Grava writes the
// numbers as they are.
void chavesWebcam(Secao& w, TIniWebcam& c)
{
    w.i("Device", c.Device);
    w.i("Resolucao", c.Resolucao);
    w.b("AutoSize", c.AutoSize);
    w.b("Stretch", c.Stretch);
}

void chavesBalanceamento(Secao& s, TIniBalanceamento& b)
{
    s.b("Acel", b.Acel);
    s.b("ICP", b.ICP);
    s.s("Sensi1", b.Sensi1);
    s.s("Sensi2", b.Sensi2);
    s.s("Unidade", b.Unidade);
    s.i("ISO", b.ISO);
    s.i("Circulos", b.Circulos);
    s.i("FontSize", b.FontSize);
    s.i("EspLinha", b.EspLinha);
    s.i("CorLinha", b.CorLinha);
    s.i("CorFundo", b.CorFundo);
    s.i("CorTarget", b.CorTarget);
    s.i("EspessTarget", b.EspessTarget);
    s.i("PanelResidual Style", b.ResidualStyle);
    s.i("PanelResultado Style", b.ResultadoStyle);
    s.i("PanelDivisor Style", b.DivisorStyle);
    s.i("PanelResidual CorInicial", b.ResidualCorInicial);
    s.i("PanelResidual CorFinal", b.ResidualCorFinal);
    s.i("PanelResultado CorInicial", b.ResultadoCorInicial);
    s.i("PanelResultado CorFinal", b.ResultadoCorFinal);
    s.i("PanelDivisor CorInicial", b.DivisorCorInicial);
    s.i("PanelDivisor CorFinal", b.DivisorCorFinal);
    s.i("CorAbaixo", b.CorAbaixo);
    s.i("CorAcima", b.CorAcima);
    s.b("CheckBox Gost", b.Gost);
    s.b("CheckBox Alterações", b.DoisPlanos);
    s.i("Height", b.Height);
    s.i("Width", b.Width);
    // When reading, one missing key is enough to drop the position, so a lone "Top" is not
    // combined with a default "Left". When writing, existe returns true and ComLugar alone
    // decides; without a place, neither key is written.
    if (!s.existe("Top") || !s.existe("Left"))
        b.ComLugar = false;
    if (b.ComLugar) {
        s.i("Top", b.Top);
        s.i("Left", b.Left);
    }
    // The defaults of these two folders come from Le, which sets them before calling this list.
    s.s("DirRelBal", b.DirRelBal);
    s.s("DirDadosBal", b.DirDadosBal);
}

// The language of a fresh installation: the desktop's when the program speaks it.
void idiomaDoSistema(const QLocale& sistema, bool& en, bool& pt, bool& es)
{
    // Exactly one flag ends up true: a French desktop, for example, is neither of the first two
    // and gets English.
    pt = sistema.language() == QLocale::Portuguese;
    es = sistema.language() == QLocale::Spanish;
    en = !pt && !es;
}

} // namespace

// ComBarra keeps an empty location empty, which CaminhoArquivoIni relies on to notice that there
// is no folder.
QString GetSpecialFolderPath()
{
    const QString p = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return ComBarra(p);
}

QString CaminhoArquivoIni()
{
    const QString pasta = GetSpecialFolderPath();
    // Without the test, an empty folder would give the bare name "KORU.ini", a file in the current
    // directory.
    return pasta.isEmpty() ? QString() : pasta + QStringLiteral("KORU.ini");
}

// Applying it twice changes nothing: "/dados" becomes "/dados/", and "/dados/" stays. Callers can
// use it on stored folders without knowing their form.
QString ComBarra(const QString& pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')))
        return pasta;
    return pasta + QLatin1Char('/');
}

// relativa is appended as it stands and so should not begin with a separator: "Documentos" gives
// the home folder followed by "Documentos/".
QString PastaDoUsuario(const QString& relativa)
{
    const QString home = ComBarra(QDir::homePath());
    return relativa.isEmpty() ? home : ComBarra(home + relativa);
}

// Begins from a fresh object, so nothing of an earlier read remains; Arquivos in particular is
// appended to and would otherwise grow with each call.
void TConfiguracoes::Le(const IniFile& ini, const QLocale& sistema)
{
    *this = TConfiguracoes{};
    existia = ini.exists();
    padroesDoArquivo(Prefs);
    Rotas.DirColetor = PastaDoUsuario();
    DirIniFotos = DirIniDocs = PastaDoUsuario();
    Balanceamento.DirDadosBal = PastaDoUsuario(QStringLiteral("Documentos/Arquivos de Balanceamento"));
    // An existing file that lacks the key leaves false; without a file the value is true.
    Conexao.MaquinaVirtual = !existia;

    // With the section present the desktop is not asked: a missing key keeps the struct's default,
    // which is Portuguese on and the other two off.
    if (ini.SectionExists(SIdioma)) {
        Secao id(&ini, nullptr, SIdioma);
        id.b("English", English);
        id.b("Portugues", Portugues);
        id.b("Espanhol", Espanhol);
    } else {
        idiomaDoSistema(sistema, English, Portugues, Espanhol);
    }

    Secao o(&ini, nullptr, SOpcoes), pref(&ini, nullptr, SPreferencias), insp(&ini, nullptr, SInspecao);
    o.i("Top", Top);
    o.i("Left", Left);
    o.i("Height", Height);
    o.i("Width", Width);
    // Read into locals because the stored text is not always what the edits get: an empty base
    // becomes the home folder, and dash gains its separator. rotas stays as stored, so
    // PastasEfetivas can still tell that none was chosen.
    QString base, rotas, dash;
    o.s("DiretorioBase", base);
    o.s("DiretorioRotas", rotas);
    o.s("DiretorioDashBoard", dash);
    o.s("FiguraGrafico", Prefs.EnderFigura);
    // The edits show the stored folders; an empty base folder is the home folder.
    Prefs.DirectoryEditBase = base.isEmpty() ? PastaDoUsuario() : ComBarra(base);
    Prefs.DirectoryEditRotas = rotas;
    Prefs.DirectoryEditDashBoard = ComBarra(dash);
    chavesPreferencias(o, pref, insp, Prefs, VersaoHardware);
    chavesRotas(o, Rotas);
    // The two import sources start from the remote base folder.
    Rotas.RotaImportaOrigem = Rotas.ImportaDadosOrigem = Rotas.DirBaseRemoto;
    // The home folder assigned at the start of Le is the default here.
    o.s("DirColetor", Rotas.DirColetor);
    o.i("RelatorioPadrao", RelatorioPadrao);
    o.opcional("FrmSimulaTop", FrmSimulaTop);
    o.opcional("FrmSimulaLeft", FrmSimulaLeft);
    o.s("DiretorioCSV", DiretorioCSV);
    o.s("DiretorioODS", DiretorioODS);

    Secao c(&ini, nullptr, SConexao);
    c.s("PortaRemota", Conexao.PortaRemota);
    c.b("Internet", Conexao.Internet);
    c.b("Intranet", Conexao.Intranet);
    c.b("MaquinaVirtual", Conexao.MaquinaVirtual);
    c.s("URL", Conexao.URL);
    c.s("NomeIP", Conexao.NomeIP);
    c.s("Ip", Conexao.Ip);
    c.s("URLFirmware", Conexao.URLFirmware);

    // Empty slots are skipped, so positions need not match key numbers: with just Arqu0 and Arqu3
    // filled, the list holds them at 0 and 1.
    for (int i = 0; i < MaxRecentes; ++i) {
        const QString v = valorLido(ini.ReadString(SArquivos, chaveRecente(i)));
        if (!v.isEmpty())
            Arquivos << v;
    }

    Secao w(&ini, nullptr, SWebcam);
    chavesWebcam(w, Webcam);
    // Written after the keys are read, since a stored negative number would override any default:
    // -1 becomes 0.
    Webcam.Device = std::max(Webcam.Device, 0);
    Webcam.Resolucao = std::max(Webcam.Resolucao, 0);
    Secao wd(&ini, nullptr, SWord);
    wd.s("DirIniFotos", DirIniFotos);
    wd.s("DirIniDocs", DirIniDocs);
    Secao ag(&ini, nullptr, SAgendador);
    ag.i("FonteSize", Agendador.FonteSize);
    ag.s("FonteName", Agendador.FonteName);
    ag.b("Ativo", Agendador.Ativo);
    ag.s("Arquivo", Agendador.Arquivo);

    // Needs DirectoryEditBase, filled above, and must come before the balancing keys, for which it
    // is the default. It takes the folder in use, so a stored base folder that has vanished gives
    // the home folder here.
    Balanceamento.DirRelBal = PastasEfetivas(*this).DiretorioBase;
    Secao bal(&ini, nullptr, SBalanceamento);
    chavesBalanceamento(bal, Balanceamento);
    // Copied in this direction alone. Grava writes the folder from Balanceamento, so a change made
    // in the edit has to be put there before saving.
    Prefs.DirectoryEditBal = Balanceamento.DirDadosBal;
    // Comes last, when every preference field read from the file has its value.
    Normaliza(Prefs);
}

void TConfiguracoes::Grava(IniFile& ini) const
{
    TConfiguracoes c = *this;  // the key lists take references
    ValoresPreferencias& p = c.Prefs;

    Secao id(nullptr, &ini, SIdioma);
    id.b("English", c.English);
    id.b("Portugues", c.Portugues);
    id.b("Espanhol", c.Espanhol);

    Secao o(nullptr, &ini, SOpcoes), pref(nullptr, &ini, SPreferencias), insp(nullptr, &ini, SInspecao);
    o.i("Top", c.Top);
    o.i("Left", c.Left);
    o.i("Height", c.Height);
    o.i("Width", c.Width);
    o.s("DiretorioBase", p.DirectoryEditBase);
    o.s("DiretorioRotas", p.DirectoryEditRotas);
    o.s("DiretorioDashBoard", p.DirectoryEditDashBoard);
    o.s("FiguraGrafico", p.EnderFigura);
    // Le does not read these two keys: what is written is what the object holds, the struct's 8
    // and an empty port unless set since.
    o.i("Canais", c.Canais);
    o.s("PortSerial", c.PortSerial);
    chavesPreferencias(o, pref, insp, p, c.VersaoHardware);
    o.s("DiretorioCSV", c.DiretorioCSV);
    o.s("DiretorioODS", c.DiretorioODS);
    chavesRotas(o, c.Rotas);
    // When no position is held, the two keys are left as the file has them.
    o.opcional("FrmSimulaTop", c.FrmSimulaTop);
    o.opcional("FrmSimulaLeft", c.FrmSimulaLeft);
    o.s("DirColetor", c.Rotas.DirColetor);
    o.i("RelatorioPadrao", c.RelatorioPadrao);

    Secao w(nullptr, &ini, SWebcam);
    chavesWebcam(w, c.Webcam);
    Secao wd(nullptr, &ini, SWord);
    wd.s("DirIniFotos", c.DirIniFotos);
    wd.s("DirIniDocs", c.DirIniDocs);

    // Keys of older, longer lists stay as they were.
    for (int i = 0; i < std::min<int>(c.Arquivos.size(), MaxRecentes); ++i)
        ini.WriteString(SArquivos, chaveRecente(i), valorGravado(c.Arquivos.at(i)));

    Secao cx(nullptr, &ini, SConexao);
    cx.s("PortaRemota", c.Conexao.PortaRemota);
    cx.s("Ip", c.Conexao.Ip);
    cx.s("URL", c.Conexao.URL);
    cx.s("NomeIP", c.Conexao.NomeIP);
    cx.b("Internet", c.Conexao.Internet);
    cx.b("Intranet", c.Conexao.Intranet);
    cx.b("MaquinaVirtual", c.Conexao.MaquinaVirtual);
    cx.s("URLFirmware", c.Conexao.URLFirmware);

    // "Ativo" and "Arquivo" are left out: writing them here would replace what the scheduler
    // stored meanwhile with the values read earlier.
    Secao ag(nullptr, &ini, SAgendador);
    ag.i("FonteSize", c.Agendador.FonteSize);
    ag.s("FonteName", c.Agendador.FonteName);

    Secao bal(nullptr, &ini, SBalanceamento);
    chavesBalanceamento(bal, c.Balanceamento);
}

TPastas PastasEfetivas(const TConfiguracoes& c)
{
    TPastas r;
    const QString base = ComBarra(c.Prefs.DirectoryEditBase);
    // Checked against the disk at each call, so the result can change while the settings stay the
    // same, for instance when a drive is mounted.
    if (!base.isEmpty() && QFileInfo(base).isDir()) {
        r.DiretorioBase = base;
    } else {
        r.DiretorioBase = PastaDoUsuario();
        // An empty setting is no loss, and neither is the home folder itself, which is also the
        // replacement. A stored "/dados/x/" that is no directory gives the home folder and true.
        r.baseAusente = !base.isEmpty() && base != r.DiretorioBase;
    }
    // Falls back to the base folder just determined, not to the stored one, so it has to follow
    // the block above. A stored route folder is not checked for existence.
    r.DiretorioRotas = c.Prefs.DirectoryEditRotas.isEmpty() ? r.DiretorioBase : ComBarra(c.Prefs.DirectoryEditRotas);
    // Empty stays empty, the state in which TDashBoard names no status file.
    r.DiretorioDashBoard = ComBarra(c.Prefs.DirectoryEditDashBoard);
    return r;
}

} // namespace koru
