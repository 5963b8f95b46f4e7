#include "shell/Teclas.h"

#include "platform/AtomicSave.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>

namespace koru {

const std::vector<AcaoPrincipal>& AcoesPrincipais()
{
    static const std::vector<AcaoPrincipal> acoes = {
        {"actAjuda", "Ajuda", "F1"},
        {"actSalvarTodos", "Salvar Todos", "F2"},
        {"actAbreConfig", "Abre Configuração", "F3"},
        {"actAdquire", "Aquisição", "F4"},
        {"actMedirSalvar", "Adquire e Salva", "F5"},
        {"actSalvaConfig", "Salva Configuração", "F6"},
        {"actRotas", "Rotas", "F7"},
        {"actAbrirRota", "Abrir Rota", "Alt+R"},
        {"actPreviousConfig", "Config. Anterior", "Alt+E"},
        {"actNextConfig", "Próxima Config.", "F7"},
        {"actAbrirConfigRota", "Abrir Config Rota", "F8"},
        {"actReportRota", "Abrir Relatório de Rota", "F9"},
        {"ActNextMaq", "Próxima Máquina", "F10"},
        {"ActPrevMaq", "Máquina Anterior", "F11"},
        {"actMSN", "Mede, Salva e Abre Próximo Ponto", "Shift+Ctrl+F12"},
        {"actEditarRotas", "Editar Rota", ""},
        {"actNovaJanela", "Nova Janela", "Alt+J"},
        {"actJanelasHor", "Janelas Hor.", "Alt+H"},
        {"actJanelasVer", "Janelas Ver.", "Alt+V"},
        {"actCascata", "Cascata", ""},
        {"actMinimizar", "Minimizar Todas", ""},
        {"actFechar", "Fechar Todas", ""},
        {"ActStop", "Stop", ""},
    };
    return acoes;
}

const QStringList& TeclasDisponiveis()
{
    static const QStringList teclas = {
        QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"),
        QStringLiteral("F5"), QStringLiteral("F6"), QStringLiteral("Alt + R"), QStringLiteral("Alt + E"),
        QStringLiteral("F7"), QStringLiteral("F8"), QStringLiteral("F9"), QStringLiteral("F10"),
        QStringLiteral("F11"), QStringLiteral("F12"), QStringLiteral("Alt + F"),
    };
    return teclas;
}

QString atalhoDaTecla(const QString& tecla)
{
    if (!TeclasDisponiveis().contains(tecla))
        return QString();
    QString t = tecla;
    return t.remove(QLatin1Char(' '));
}

QStringList TeclasAtalho::nomesFuncoes()
{
    // Rows 5 and 15 describe each other's actions; the binding stays by position.
    return {
        tr_("Ajuda"), tr_("Salvar Todos"), tr_("Abrir Configuração"), tr_("Aquisição"),
        tr_("Medir e salvar"), tr_("Salva Configuração"), tr_("Rotas"), tr_("Abrir Rota"),
        tr_("Configuração Anterior"), tr_("Próxima Configuração"), tr_("Abrir Config. Rota"),
        tr_("Abrir Arquivos"), tr_("Abrir Próximo"), tr_("Abrir Anterior"),
        tr_("Medir, salvar e abrir próximo ponto"),
    };
}

QStringList TeclasAtalho::teclasPadrao()
{
    const QStringList& t = TeclasDisponiveis();
    return {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13], t[14]};
}

TeclasAtalho::TeclasAtalho()
{
    const QStringList nomes = nomesFuncoes();
    const QStringList teclas = teclasPadrao();
    for (int i = 0; i < NumeroFuncoes; ++i)
        m_linhas.append(Linha{nomes[i], teclas[i]});
}

void TeclasAtalho::traduz()
{
    const QStringList nomes = nomesFuncoes();
    for (int i = 0; i < NumeroFuncoes && i < m_linhas.size(); ++i)
        m_linhas[i].funcao = nomes[i];
}

bool TeclasAtalho::carrega(const QString& arquivo, int* lidas, QString* error)
{
    if (lidas)
        *lidas = 0;
    QFile f(arquivo);
    if (!f.exists())
        return true;
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        if (error)
            *error = tr_("Não foi possível ler o arquivo") + QStringLiteral(" ") + QDir::toNativeSeparators(arquivo)
                + QStringLiteral(": ") + f.errorString();
        return false;
    }
    QStringList linhas = deWindows1252(bytes).split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();  // the line end of the last line
    const QStringList nomes = nomesFuncoes();
    for (int i = 0; i < linhas.size(); ++i) {
        QString linha = linhas[i];
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString tecla = igual < 0 ? linha : linha.mid(igual + 1);
        if (i < NumeroFuncoes)
            m_linhas[i] = Linha{nomes[i], tecla};
        else
            m_linhas.append(Linha{igual < 0 ? QString() : linha.left(igual), tecla});
    }
    if (lidas)
        *lidas = int(linhas.size());
    return true;
}

bool TeclasAtalho::salva(const QString& arquivo, QString* error) const
{
    QString texto;
    for (const Linha& l : m_linhas)
        texto += l.funcao + QLatin1Char('=') + l.tecla + QStringLiteral("\r\n");
    return salvaAtomico(arquivo, paraWindows1252(texto), error);
}

void TeclasAtalho::trocaTecla(int linha, const QString& tecla)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    const QString antiga = m_linhas[linha].tecla;
    if (antiga == tecla)
        return;
    m_linhas[linha].tecla = tecla;
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (i != linha && m_linhas[i].tecla == tecla) {
            m_linhas[i].tecla = antiga;
            break;
        }
    }
}

QList<std::pair<int, QString>> TeclasAtalho::atalhos(int n) const
{
    QList<std::pair<int, QString>> out;
    for (int i = 0; i < n && i < NumeroFuncoes && i < m_linhas.size(); ++i)
        out.append({i, atalhoDaTecla(m_linhas[i].tecla)});
    return out;
}

} // namespace koru
