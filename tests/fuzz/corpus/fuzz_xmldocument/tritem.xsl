<?xml version="1.0" encoding="windows-1252" ?>
<!-- Shared by the item pages: how one property value reads for a person.
     Values are taken as the builder stores them: a choice list shows its
     selected option, a grid row its cells, a set row's name "Set n". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- The selected option of "a|[b]|c|": the last bracketed piece that is not
       empty; a value without "|" is plain text. -->
  <xsl:template name="tovi-choice">
    <xsl:param name="rest"/>
    <xsl:param name="chosen" select="''"/>
    <xsl:choose>
      <xsl:when test="contains($rest, '|')">
        <xsl:variable name="piece" select="substring-before($rest, '|')"/>
        <xsl:variable name="inner" select="substring($piece, 2, string-length($piece) - 2)"/>
        <xsl:call-template name="tovi-choice">
          <xsl:with-param name="rest" select="substring-after($rest, '|')"/>
          <xsl:with-param name="chosen">
            <xsl:choose>
              <xsl:when test="starts-with($piece, '[') and substring($piece, string-length($piece)) = ']' and string-length($piece) &gt; 2">
                <xsl:value-of select="$inner"/>
              </xsl:when>
              <xsl:otherwise><xsl:value-of select="$chosen"/></xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$chosen"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- One table cell per "|"-terminated piece; "[]" is an empty cell. -->
  <xsl:template name="tovi-cells">
    <xsl:param name="rest"/>
    <xsl:param name="tag" select="'td'"/>
    <xsl:if test="contains($rest, '|')">
      <xsl:variable name="piece" select="substring-before($rest, '|')"/>
      <xsl:element name="{$tag}">
        <xsl:choose>
          <xsl:when test="starts-with($piece, '[') and substring($piece, string-length($piece)) = ']'">
            <xsl:value-of select="substring($piece, 2, string-length($piece) - 2)"/>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$piece"/></xsl:otherwise>
        </xsl:choose>
      </xsl:element>
      <xsl:call-template name="tovi-cells">
        <xsl:with-param name="rest" select="substring-after($rest, '|')"/>
        <xsl:with-param name="tag" select="$tag"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The label a person reads for a property's name. -->
  <xsl:template name="tovi-label">
    <xsl:param name="name" select="@name"/>
    <xsl:choose>
      <xsl:when test="starts-with($name, '$SET_NUM_')">Set <xsl:value-of select="substring-after($name, '$SET_NUM_')"/></xsl:when>
      <xsl:when test="$name = '$NUTRIENT_REFVALS'">Reference</xsl:when>
      <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A plain value: a choice list shows its selection, a total is worked
       out only while the file is open, a time shows as stored. -->
  <xsl:template name="tovi-value">
    <xsl:variable name="v" select="string(.)"/>
    <xsl:choose>
      <xsl:when test="starts-with($v, '$DYNVAR_')"><span class="muted">worked out when the file is open</span></xsl:when>
      <xsl:when test="$v = '$VAR_DATENOW'"><span class="muted">the day the file is made</span></xsl:when>
      <xsl:when test="$v = '$VAR_LOGINNAME'"><span class="muted">your login name</span></xsl:when>
      <xsl:when test="contains($v, '|')">
        <xsl:call-template name="tovi-choice"><xsl:with-param name="rest" select="$v"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$v"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Plain properties as label/value rows. -->
  <xsl:template name="tovi-properties">
    <xsl:param name="nodes"/>
    <xsl:if test="$nodes">
      <table class="props">
        <xsl:for-each select="$nodes">
          <tr>
            <td class="label"><xsl:call-template name="tovi-label"/></td>
            <td class="value"><xsl:call-template name="tovi-value"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <!-- An exercise or food: its plain properties, then its grid (labels as
       column heads, one row per set or amount). -->
  <xsl:template name="tovi-set">
    <div class="itemset">
      <div class="setname"><xsl:value-of select="@name"/></div>
      <xsl:call-template name="tovi-properties">
        <xsl:with-param name="nodes" select="property[not(translate(@control, 'GRIDHEA', 'gridhea') = 'grid' or translate(@control, 'GRIDHEA', 'gridhea') = 'gridheader')]"/>
      </xsl:call-template>
      <xsl:variable name="head" select="property[translate(@control, 'GRIDHEA', 'gridhea') = 'gridheader'][1]"/>
      <xsl:if test="$head">
        <table class="grid">
          <tr>
            <th></th>
            <xsl:call-template name="tovi-cells">
              <xsl:with-param name="rest" select="string($head)"/>
              <xsl:with-param name="tag" select="'th'"/>
            </xsl:call-template>
          </tr>
          <xsl:for-each select="property[translate(@control, 'GRID', 'grid') = 'grid']">
            <tr>
              <td class="label"><xsl:call-template name="tovi-label"/></td>
              <xsl:call-template name="tovi-cells"><xsl:with-param name="rest" select="string(.)"/></xsl:call-template>
            </tr>
          </xsl:for-each>
        </table>
      </xsl:if>
    </div>
  </xsl:template>

  <!-- "Workout" or "Meal", for counts and headings. -->
  <xsl:template name="tovi-partword">
    <xsl:choose>
      <xsl:when test="/item/@type = 'diet'">Meal</xsl:when>
      <xsl:otherwise>Workout</xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
