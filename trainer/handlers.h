#pragma once
// The window's event handlers. Each takes no arguments and runs to its end on
// the window's thread.

namespace trainer {

// Window events.
void InitMainWindow();
void RestoreCodeAndExit();

// Status timer: finds the game, shows team values, applies the encounter switch.
void RefreshGameStatus();

// Character list: loads the chosen member's record.
void ShowCharacter();

// "修改" buttons.
void WriteLevel();
void WriteHitPoints();
void WriteStaminaOrSpirit();
void WriteAttack();
void WriteHitRate();
void WriteDefense();
void WriteEvasion();
void WriteSpeed();
void WriteCriticalRate();
void WriteInitialMorale();
void WriteTeamMorale();
void WriteNextLevelExp();
void WriteTurnExp();
void WriteMoney();

// Personality, yin-yang and special-skill lists.
void SetPersonality();
void SetYinYang();
void SetSpecialSkill();

} // namespace trainer
