/*
 * Edits bearing lists, carries them to and from INI files and prepares the texts and marks of a
 * selected bearing. An empty Marca means a free entry, and the editing functions rest on that one
 * test. The table functions normalise first, so a grid row r stands for entry r - 1 of the
 * normalised table, and then pass the work to ColocaRolamento or CompactaRolamentos. The display
 * functions take their coefficients, in thousandths of the shaft speed, from CoeficienteRol.
 */
#include "channel/ListaRolamentos.h"

#include "core/Geral.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

namespace koru {

QString TextoRol(const TRol& rol)
{
    return rol.Marca.toString() + QLatin1Char(' ') + rol.Tipo.toString();
}

bool MesmoRol(const TRol& a, const TRol& b)
{
    // The four frequency coefficients are left out, so entries that differ only in those count as
    // the same bearing.
    return a.Marca == b.Marca && a.Tipo == b.Tipo && a.QtEle == b.QtEle;
}

void EscreveRol(IniFile& ini, const QString& secao, const QString& sufixo, const TRol& rol)
{
    ini.WriteString(secao, QStringLiteral("Marca") + sufixo, rol.Marca.toString());
    ini.WriteString(secao, QStringLiteral("Tipo") + sufixo, rol.Tipo.toString());
    ini.WriteInteger(secao, QStringLiteral("QtEle") + sufixo, rol.QtEle);
    ini.WriteInteger(secao, QStringLiteral("FTF") + sufixo, rol.FTF);
    ini.WriteInteger(secao, QStringLiteral("BSF") + sufixo, rol.BSF);
    ini.WriteInteger(secao, QStringLiteral("BPFO") + sufixo, rol.BPFO);
    ini.WriteInteger(secao, QStringLiteral("BPFI") + sufixo, rol.BPFI);
}

TRol LeRol(const IniFile& ini, const QString& secao, const QString& sufixo)
{
    TRol rol;
    // Cut to their fields, then trimmed once: what an export writes reads back the same.
    rol.Marca = ini.ReadString(secao, QStringLiteral("Marca") + sufixo);
    // The order shows with a 3-character maker: " ABC" is cut to " AB" and trimmed to "AB", while
    // trimming first would keep "ABC".
    rol.Marca = rol.Marca.toString().trimmed();
    rol.Tipo = ini.ReadString(secao, QStringLiteral("Tipo") + sufixo);
    rol.Tipo = rol.Tipo.toString().trimmed();
    rol.QtEle = ini.ReadInteger(secao, QStringLiteral("QtEle") + sufixo);
    rol.FTF = ini.ReadInteger(secao, QStringLiteral("FTF") + sufixo);
    rol.BSF = ini.ReadInteger(secao, QStringLiteral("BSF") + sufixo);
    rol.BPFO = ini.ReadInteger(secao, QStringLiteral("BPFO") + sufixo);
    rol.BPFI = ini.ReadInteger(secao, QStringLiteral("BPFI") + sufixo);
    return rol;
}

void CompactaRolamentos(std::vector<TRol>& Tabela, int Count)
{
    // n is the last index that may be moved, so i + 1 and k stay inside the table; an empty table
    // gives -1 and the loop does not run.
    const int n = std::min(Count, int(Tabela.size()) - 1);
    for (int i = 0; i < n; ++i) {
        // Only an empty entry directly before a filled one starts the move, and by one place: A,
        // -, -, B with Count 3 becomes A, -, B, -.
        if (Tabela[size_t(i)].Marca.isEmpty() && !Tabela[size_t(i + 1)].Marca.isEmpty()) {
            for (int k = i + 1; k <= n; ++k) {
                Tabela[size_t(k - 1)] = Tabela[size_t(k)];
                Tabela[size_t(k)] = TRol{};
            }
            return;
        }
    }
}

bool AvisaSemSelecao(const TRol& sel)
{
    if (!sel.Marca.isEmpty())
        return false;
    My_Message(tr_("Selecione um rolamento"));
    return true;
}

TColocaRol ColocaRolamento(std::span<TRol> lista, int i, const TRol& sel)
{
    // The search includes slot i itself, so putting a bearing onto its own slot is reported as a
    // repeat and no replacement is asked for.
    for (const TRol& r : lista) {
        if (!r.Marca.isEmpty() && MesmoRol(r, sel)) {
            My_Message(tr_("Rolamento") + QLatin1Char(' ') + sel.Marca.toString() + QLatin1Char(' ')
                       + sel.Tipo.toString() + QLatin1Char(' ') + tr_("já está cadastrado"));
            return TColocaRol::Repetido;
        }
    }
    // The index is not checked here: the caller must pass 0 <= i < lista.size(), as
    // ColocaRolTabela does.
    TRol& slot = lista[size_t(i)];
    if (slot.Marca.isEmpty()) {
        slot = sel;
        return TColocaRol::Colocado;
    }
    if (messages().question(tr_("Substituir o rolamento") + QLatin1Char(' ') + TextoRol(slot) + QLatin1Char('?'))
        != Resposta::Sim)
        return TColocaRol::Cancelado;
    slot = sel;
    return TColocaRol::Substituido;
}

namespace {

bool ConfirmaRemocao(const TRol& rol)
{
    return messages().question(tr_("Remover rolamento") + QLatin1Char(' ') + TextoRol(rol) + QLatin1Char('?'))
           == Resposta::Sim;
}

} // namespace

void NormalizaTabelaRol(std::vector<TRol>& tabela)
{
    // Gaps in the middle go as well, so exactly one empty entry is left, the one appended below.
    std::erase_if(tabela, [](const TRol& r) { return r.Marca.isEmpty(); });
    tabela.emplace_back();
}

TColocaRol ColocaRolTabela(std::vector<TRol>& tabela, int r, const TRol& sel)
{
    NormalizaTabelaRol(tabela);
    // r may equal the size, which is the input row: two bearings make three entries, and r = 3
    // fills index 2. The table stays normalised even when the call is refused.
    if (r < 1 || r > int(tabela.size()) || sel.Marca.isEmpty())
        return TColocaRol::Cancelado;
    const TColocaRol res = ColocaRolamento(tabela, r - 1, sel);
    // In a normalised table only the last entry is empty, so Colocado means the input row was used
    // up and a new one is due. A replacement leaves the size alone.
    if (res == TColocaRol::Colocado)
        tabela.emplace_back();
    return res;
}

bool RemoveRolTabela(std::vector<TRol>& tabela, int r)
{
    NormalizaTabelaRol(tabela);
    // Here r equal to the size is refused, as the input row holds nothing to remove. The range
    // tests come first, so no entry outside the table is read for the question.
    if (r < 1 || r >= int(tabela.size()) || !ConfirmaRemocao(tabela[size_t(r - 1)]))
        return false;
    tabela[size_t(r - 1)] = TRol{};
    // Removing row 2 of A, B, C, - gives A, -, C, -, then A, C, -, -; dropping the last entry
    // restores the single empty row.
    CompactaRolamentos(tabela, int(tabela.size()) - 1);
    tabela.pop_back();
    return true;
}

void ApagaTabelaRol(std::vector<TRol>& tabela)
{
    tabela.assign(1, TRol{});
}

bool ExportaRol(const QString& caminho, const std::vector<TRol>& tabela, QString* erro)
{
    IniFile ini;
    const QString secao = QStringLiteral("Rol");
    for (size_t i = 0; i < tabela.size(); ++i)
        EscreveRol(ini, secao, QString::number(i), tabela[i]);
    // An empty table is still written as one blank entry 0, the same content as a table holding
    // just its input row.
    if (tabela.empty())
        EscreveRol(ini, secao, QStringLiteral("0"), TRol{});
    return ini.saveAs(caminho, erro);
}

bool ImportaRol(const QString& caminho, std::vector<TRol>& tabela, QString* erro)
{
    IniFile ini;
    if (!ini.load(caminho, erro))
        return false;
    const QString secao = QStringLiteral("Rol");
    // Entry 0 is read without a test, so a blank one does not stop the entries after it;
    // normalising drops it later.
    std::vector<TRol> lidos{LeRol(ini, secao, QStringLiteral("0"))};
    // The first index without a maker ends the import: with Marca0, Marca1 and Marca3 present, two
    // entries are read.
    for (int i = 1; !ini.ReadString(secao, QStringLiteral("Marca") + QString::number(i)).isEmpty(); ++i)
        lidos.push_back(LeRol(ini, secao, QString::number(i)));
    NormalizaTabelaRol(lidos);
    // The caller's table is replaced only after the whole file has been read.
    tabela = std::move(lidos);
    return true;
}

bool RemoveRolEixo(TRolEixo& eixo, int j)
{
    if (j < 0 || j >= RolamentosPorEixo || eixo[size_t(j)].Marca.isEmpty() || !ConfirmaRemocao(eixo[size_t(j)]))
        return false;
    // After the shift the last two slots hold the same bearing, which is why the last one is
    // cleared next.
    for (int k = j; k + 1 < RolamentosPorEixo; ++k)
        eixo[size_t(k)] = eixo[size_t(k + 1)];
    eixo.back() = TRol{};
    return true;
}

int32_t CoeficienteRol(const TRol& rol, int item)
{
    switch (item) {
    case 1: return rol.FTF;
    case 2: return rol.BSF;
    case 3: return rol.BPFO;
    case 4: return rol.BPFI;
    default: return 0;
    }
}

QString RotuloRol(int item)
{
    // The empty first text lets item index the array directly; the range test below runs before
    // the access.
    static const char* const rotulos[] = {"", "FTF", "BSF", "BPFO", "BPFI"};
    return item >= 1 && item <= 4 ? QLatin1String(rotulos[item]) : QString();
}

TTextosRolamento TextosRolamento(const TShowRol& rol, bool kcpm)
{
    TTextosRolamento t;
    // The factor from coefficient to chart unit: at 1800 RPM it is 0.03 for Hz, so a coefficient
    // of 5000 shows 150 Hz; for kCPM it is 0.0018, giving 9 kCPM.
    const float s = rol.Rot / 1000.0f / (kcpm ? 1000.0f : 60.0f);
    const QString unidade = kcpm ? QStringLiteral(" kCPM") : QStringLiteral(" Hz");
    static const char* const nomes[] = {"Gaiola-FTF - ", "Elemento-BSF - ", "Pista Ext.-BPFO - ", "Pista Int.-BPFI - "};
    t.Itens[0] = tr_("Todos");
    for (int i = 1; i <= 4; ++i)
        t.Itens[size_t(i)] = tr_(nomes[i - 1]) + FormataValor(float(CoeficienteRol(rol.Rol, i)) * s) + unidade;
    t.Grupo = rol.Rot > 0.0f ? TextoRol(rol.Rol) : tr_("Defina a Rotação") + QLatin1Char('!');
    t.Freq = tr_("Freq. (") + FormataValor(rol.Rot) + QStringLiteral(" RPM)");
    return t;
}

TMarcasFreq MarcasRolamento(const TShowRol& rol, int item, const QString& grupo, bool kcpm, double xMax)
{
    // For an item outside 1 to 4 the coefficient is 0, and MarcasPosRol then returns marks that
    // draw nothing.
    return MarcasPosRol(grupo, RotuloRol(item), true, rol.Rot, float(CoeficienteRol(rol.Rol, item)), kcpm, xMax);
}

QString FiltroRolamento(const TRol& rol, float rpm)
{
    // The argument is three times the BPFI frequency in CPM: 1800 RPM with BPFI 5000 gives 27000.
    return rpm > 0.0f ? FiltroSugerido(rpm * float(rol.BPFI) * 3.0f / 1000.0f) : QString();
}

} // namespace koru
