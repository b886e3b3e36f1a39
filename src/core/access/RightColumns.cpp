/*
 * Holds the fixed table of check boxes for the operator rights editor and derives from it the list
 * of boolean right columns. rightBoxes hands out the table in editor order. rightColumns builds,
 * on first use, the distinct column names in first-seen order plus three columns no box shows, and
 * isRightColumn looks a name up in that list.
 */
#include "core/access/RightColumns.h"

#include <array>

namespace studio::access {
namespace {

// Each entry is a group, a caption and a czydmb column, in the order the editor shows them. The
// same column may sit behind several boxes, as e6 does, so ticking any of them sets one shared
// right. The same caption may also appear in two groups bound to different columns. The last two
// entries have an empty group.
constexpr RightBox kBoxes[] = {
    {u"门市流程", u"预约", "yyqx"},
    {u"门市流程", u"拍照", "pzqx"},
    {u"门市流程", u"选片", "xpqx"},
    {u"门市流程", u"取件", "qjqx"},
    {u"门市流程", u"退单", "td"},
    {u"门市流程", u"值柜", "zhigui"},
    {u"门市流程", u"后期", "menshihouqi"},
    {u"门市流程", u"新娘妆", "xinniangzhuang"},
    {u"门市流程", u"婚纱出租", "hunshazujie"},
    {u"门市流程", u"婚礼摄像", "hunlishexiang"},
    {u"门市流程", u"更换套系", "changetaoxi"},
    {u"日常操作", u"现金支出", "xianjinzhiqu"},
    {u"日常操作", u"出库商品", "chukushangpin"},
    {u"日常操作", u"单项收入", "danxiangshouru"},
    {u"日常操作", u"日财务报表", "ricaiwubiao"},
    {u"日常操作", u"员工奖罚", "yuangongjiangfa"},
    {u"日常操作", u"客户调查", "kehudiaocha"},
    {u"日常操作", u"客户生日", "kehushengri"},
    {u"日常操作", u"客户婚庆", "kehuhunqing"},
    {u"统计查询", u"月财务表", "c1"},
    {u"统计查询", u"年财务表", "c2"},
    {u"统计查询", u"客户查询", "c3"},
    {u"统计查询", u"客户欠款", "c4"},
    {u"统计查询", u"客户消费", "c5"},
    {u"统计查询", u"客户状态", "c6"},
    {u"统计查询", u"查看库存", "c7"},
    {u"统计查询", u"员工业绩", "c8"},
    {u"统计查询", u"满意度统计", "manyidutj"},
    {u"统计查询", u"退单统计", "tdtongji"},
    {u"统计查询", u"服务业绩", "e6"},
    {u"统计查询", u"值柜统计", "zhiguitj"},
    {u"统计查询", u"财务日历", "e6"},
    {u"经营分析", u"全年收入", "d1"},
    {u"经营分析", u"全年支出", "d2"},
    {u"经营分析", u"套系欢迎", "d3"},
    {u"经营分析", u"门市小姐", "d4"},
    {u"经营分析", u"入店原因", "d5"},
    {u"经营分析", u"比较影楼", "d6"},
    {u"经营分析", u"最终选择", "d7"},
    {u"经营分析", u"对本店感觉", "d8"},
    {u"经营分析", u"员工业绩", "d9"},
    {u"经营分析", u"客源地分析", "e5"},
    {u"导航条", u"今拍客户", "e1"},
    {u"导航条", u"修改流程", "editliucheng"},
    {u"导航条", u"修改卡号", "editkahao"},
    {u"导航条", u"定单审核", "shenhe"},
    {u"导航条", u"数据恢复", "shujuhuifu"},
    {u"导航条", u"压缩数据库", "yasuoshujuku"},
    {u"系统设置", u"操作日志", "caozuorizhi"},
    {u"菜单", u"更改密码", "f11"},
    {u"菜单", u"添加新用户", "f12"},
    {u"菜单", u"用户权限设置", "f13"},
    {u"菜单", u"清除数据", "f14"},
    {u"菜单", u"入库明细", "f51"},
    {u"菜单", u"入库商品维护", "f52"},
    {u"菜单", u"出库商品维护", "f53"},
    {u"菜单", u"查看库存", "f54"},
    {u"菜单", u"固定费用..录入", "f71"},
    {u"菜单", u"固定费用..统计", "f72"},
    {u"菜单", u"固定费用..设置", "f73"},
    {u"菜单", u"员工设置", "f21"},
    {u"菜单", u"商品类别设置", "f22"},
    {u"菜单", u"商品名称设置", "f23"},
    {u"菜单", u"套系名称设置", "f24"},
    {u"菜单", u"套系赠送商品设置", "f25"},
    {u"菜单", u"供应商设置与查看", "f26"},
    {u"菜单", u"职位与打折权限", "zhiwei"},
    {u"菜单", u"提成设置", "tichengset"},
    {u"菜单", u"拍摄需求设置", "xuqiushezhi"},
    {u"菜单", u"满意度分数设置", "manyiduset"},
    {u"菜单", u"客源地设置", "keyuandishezhi"},
    {u"菜单", u"客户调查设置", "diaochaset"},
    {u"菜单", u"升级为会员消费金额", "mbmoney"},
    {u"菜单", u"部门设置", "bumenshezhi"},
    {u"菜单", u"退单原因设置", "tdyuanyin"},
    {u"菜单", u"公司名称电话设置", "gongsishezhi"},
    {u"菜单", u"贵宾管理", "huiyuanguanli"},
    {u"菜单", u"贵宾积分与返利", "fanli"},
    {u"菜单", u"推荐人管理", "tuijianren"},
    {u"菜单", u"婚纱查询", "hunshachaxun"},
    {u"菜单", u"婚纱库设置", "hsku"},
    {u"菜单", u"倒入客户资料", "daorukehuziliao"},
    {u"菜单", u"自定义界面", "zidingyijiemian"},
    {u"菜单", u"逾期未取件的客户", "yuqiweiqujian"},
    {u"菜单", u"库存提醒", "kucuntixing"},
    {u"菜单", u"通信地址打印", "addrprint"},
    {u"菜单", u"数据排错", "shujupaichuo"},
    {u"菜单", u"婚庆客户", "hunqingkehu"},
    {u"菜单", u"客源地分析", "keyuandifenxi"},
    {u"菜单", u"退单原因分析", "tuidankehu"},
    {u"菜单", u"未完成件查询", "houqichaxun"},
    {u"菜单", u"服务业绩", "fuwuyejitongji"},
    {u"菜单", u"满意度统计", "manyidutongji"},
    {u"菜单", u"倒出客户资料到Excel", "e6"},
    {u"", u"商品代码查询", "e4"},
    {u"", u"会员入口", "e6"},
};

}  // namespace

// The span views the static array directly, so it stays valid for the whole run.
std::span<const RightBox> rightBoxes() {
    return kBoxes;
}

const QStringList& rightColumns() {
    // A function-local static is built once, on the first call, and C++ runs that initialisation
    // only once even when first calls overlap.
    static const QStringList columns = [] {
        QStringList list;
        for (const RightBox& box : kBoxes) {
            const QString c = QString::fromLatin1(box.column);
            // Keeps only the first sighting of a column: e6 takes its place at the first box bound
            // to it, and later boxes bound to e6 add nothing.
            if (!list.contains(c)) list << c;
        }
        // These three columns have no box in kBoxes, so they are added by hand to keep the list
        // complete for isRightColumn.
        list << QStringLiteral("zengjiasp") << QStringLiteral("e2") << QStringLiteral("e3");
        return list;
    }();
    return columns;
}

bool isRightColumn(const QString& column) {
    // A linear search over the cached list; the match is exact and case-sensitive.
    return rightColumns().contains(column);
}

}  // namespace studio::access
