/*
 * Answers three read routes from the project that belongs to the request's API key: its unit
 * groups, its feature tags and its companies. Each handler first calls RequireProject, because
 * Call.Project can be null and is dereferenced right after. The two list handlers then read the
 * query from the body, collect pointers to the project's own records and let ListContent build the
 * content. No record is changed here.
 */
#include "BodyFields.h"
#include "DataRoutes.h"
#include "TextUtil.h"

namespace QuorvaneLocal::Private
{

namespace
{
using Json = nlohmann::ordered_json;
} // namespace

// An empty result means the handler may go on; a filled one is the reply to send. A key that
// passed the credential check can still end here, since some keys are listed without project data.
std::optional<Reply> RequireProject(const RouteCall& Call)
{
	if (Call.Project == nullptr)
	{
		return ErrorReply(404, "Project not found", "The API key belongs to no project with data on this service");
	}
	return std::nullopt;
}

Reply HandleProject(RouteCall& Call)
{
	if (std::optional<Reply> Refusal = RequireProject(Call))
	{
		return *Refusal;
	}
	const std::vector<ListField> Fields = UnitGroupFields(*Call.Project);
	ListQuery Query;
	if (std::optional<Reply> Bad = ReadListQuery(Call.Body, Fields, {}, Query))
	{
		return *Bad;
	}
	std::vector<const Json*> Groups;
	for (const Json& Group : Call.Project->UnitGroups())
	{
		Groups.push_back(&Group);
	}
	// Each group is wrapped on the way out: {"id": 7, ...} becomes {"id": 7, "homeGroup": {"id":
	// 7, ...}}, and a group without an id gets -1.
	return OkReply(ListContent(Query, std::move(Groups), [](const Json& Group) {
		return Json{{"id", Group.value("id", Json(-1))}, {"homeGroup", Group}};
	}));
}

Reply HandleObjectFeatures(RouteCall& Call)
{
	if (std::optional<Reply> Refusal = RequireProject(Call))
	{
		return *Refusal;
	}
	// The tag groups sit one level down, under content.content.
	return OkReply(Json{{"content", Call.Project->FeatureTags()}});
}

Reply HandleCompany(RouteCall& Call)
{
	if (std::optional<Reply> Refusal = RequireProject(Call))
	{
		return *Refusal;
	}
	std::string UnitGroup;
	if (std::optional<Reply> Bad = ReadString(Call.Body, "homegroup_keycode", UnitGroup))
	{
		return *Bad;
	}
	const std::vector<ListField> Fields = {
		{"_id", "", [](const Json& Company) { return ValueAt(Company, {"id"}); }},
		{"_name", "displayname", [](const Json& Company) { return ValueAt(Company, {"displayname"}); }},
	};
	ListQuery Query;
	if (std::optional<Reply> Bad = ReadListQuery(Call.Body, Fields, {"homegroup_keycode"}, Query))
	{
		return *Bad;
	}
	std::vector<const Json*> Companies;
	// Without a unit group all companies are candidates. With one, at most the single company that
	// owns it is.
	if (UnitGroup.empty())
	{
		for (const Json& Company : Call.Project->Companies())
		{
			Companies.push_back(&Company);
		}
	}
	else if (const Json* Group = Call.Project->FindUnitGroup(UnitGroup))
	{
		// An unknown group, a keycode that is not a string or an unknown company leaves the list
		// empty, which is still answered with 200.
		const Json Keycode = ValueAt(*Group, {"company"});
		const Json* Company = Keycode.is_string() ? Call.Project->FindCompany(Keycode.get_ref<const std::string&>()) : nullptr;
		if (Company != nullptr)
		{
			Companies.push_back(Company);
		}
	}
	return OkReply(ListContent(Query, std::move(Companies)));
}

} // namespace QuorvaneLocal::Private
